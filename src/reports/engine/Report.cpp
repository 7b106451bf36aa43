/*
 * Runs a report's bands into a PageModel. The report keeps its bands in the order they were added;
 * generate() sets the generating flag for the whole run and hands over to Run, which walks the
 * bands in fixed phases while tracking the fill position y_ on the current page. Every band goes
 * through prepareBand (enabled check, beforePrint, layout); printBody may then break the page,
 * which finishes it with the footer and starts the next with the header, before it places the
 * items at the left margin and y_. newPage only sets a flag, which the next printed body band uses
 * up.
 */
#include "reports/engine/Report.h"

#include <stdexcept>

namespace reportengine
{

namespace
{

// A band must end strictly above the space kept for the footer: one that would fill the page to
// the last hundredth of a millimetre goes to the next page. The layouts count their rows per
// page with this rule.
constexpr double kFitMargin = 0.005;
// A fill whose needData never answers false would otherwise never return.
constexpr int kMaxPages = 10000;

// The item is taken by value, so the band's own layout is not moved. A line moves its line, and
// every other kind of item moves its rect.
Item translated(Item item, QPointF offset)
{
    std::visit(
        [&](auto &typed) {
            using T = std::decay_t<decltype(typed)>;
            if constexpr (std::is_same_v<T, LineItem>)
                typed.line.translate(offset);
            else
                typed.rect.translate(offset);
        },
        item);
    return item;
}

// Sets the flag for the lifetime of the run, also when an event throws.
class GeneratingScope
{
public:
    explicit GeneratingScope(bool &flag) : flag_(flag) { flag_ = true; }
    // Runs during unwinding too, so a throwing event cannot leave the report marked as generating.
    ~GeneratingScope() { flag_ = false; }

private:
    bool &flag_;
};

} // namespace

class Report::Run
{
public:
    explicit Run(Report &report) : r_(report) {}

    PageModel execute()
    {
        // The page counter and break request are reset on each run, because the launch generates
        // the same report twice.
        r_.pageNumber_ = 0;
        r_.newPageRequested_ = false;
        model_.paperSize = r_.page.paper;
        // Only the first page header and first page footer are used.
        header_ = first(BandKind::PageHeader);
        footer_ = first(BandKind::PageFooter);

        if (r_.onStart)
            r_.onStart();
        // needData is asked once before the first page, so an empty fill can suppress every page.
        const bool fedDetail = first(BandKind::Detail) && r_.needData;
        bool moreRows = fedDetail ? r_.needData() : true;
        // The result then has its paper size but no pages.
        if (fedDetail && !moreRows && !r_.printIfEmpty)
            return model_;

        startPage();
        for (const auto &band : r_.bands_)
            if (band->kind() == BandKind::Title)
                printBody(*band);
        for (const auto &band : r_.bands_) {
            if (band->kind() == BandKind::Detail) {
                if (!r_.needData) {
                    printBody(*band);
                    continue;
                }
                // moreRows is shared, so a later detail band starts with the answer the earlier
                // one ended on.
                while (moreRows) {
                    printBody(*band);
                    moreRows = r_.needData();
                }
            } else if (band->kind() == BandKind::Loop) {
                // A print count of zero or less prints the loop band not at all.
                for (int i = 0; i < band->printCount(); ++i)
                    printBody(*band);
            }
        }
        for (const auto &band : r_.bands_)
            if (band->kind() == BandKind::Summary)
                printBody(*band);
        finishPage();
        return std::move(model_);
    }

private:
    Band *first(BandKind kind) const
    {
        for (const auto &band : r_.bands_)
            if (band->kind() == kind)
                return band.get();
        return nullptr;
    }

    double width() const { return r_.page.printableWidth(); }

    double bodyLimit() const
    {
        // A disabled footer keeps no space: A4 with a 10 mm bottom margin and a 15 mm footer gives
        // a limit of 272 mm.
        const double footer = footer_ && footer_->isEnabled() ? footer_->height() : 0;
        return r_.page.paper.height() - r_.page.margins.bottom - footer;
    }

    void place(const std::vector<Item> &items, double top)
    {
        auto &pageItems = model_.pages.back().items;
        for (const Item &item : items)
            pageItems.push_back(translated(item, QPointF(r_.page.margins.left, top)));
    }

    // Runs the band's before-print event; when it is to print, lays it out.
    bool prepareBand(Band &band, std::vector<Item> *items, double *height)
    {
        // beforePrint runs only for enabled bands, so it can suppress a band but never print a
        // disabled one.
        bool print = band.isEnabled();
        if (print && band.beforePrint)
            band.beforePrint(print);
        if (print)
            *items = band.layout(width(), height);
        return print;
    }

    void startPage()
    {
        // Once 10000 pages exist, asking for another throws.
        if (model_.pageCount() >= kMaxPages)
            throw std::runtime_error("Der Bericht hat mehr als " + std::to_string(kMaxPages) + " Seiten.");
        model_.pages.emplace_back();
        // The number is raised before onStartPage and the header's beforePrint, so both see the
        // new page's number.
        ++r_.pageNumber_;
        y_ = r_.page.margins.top;
        pageHasBody_ = false;
        if (r_.onStartPage)
            r_.onStartPage();
        if (!header_)
            return;
        std::vector<Item> items;
        double height = 0;
        const bool printed = prepareBand(*header_, &items, &height);
        if (printed) {
            place(items, y_);
            y_ += height;
        }
        // afterPrint also runs when the header was suppressed, with false.
        if (header_->afterPrint)
            header_->afterPrint(printed);
    }

    void finishPage()
    {
        if (!footer_)
            return;
        std::vector<Item> items;
        double height = 0;
        const bool printed = prepareBand(*footer_, &items, &height);
        // The footer's bottom edge sits on the bottom margin: 297 − 10 − 15 puts a 15 mm footer's
        // top at 272 mm.
        if (printed)
            place(items, r_.page.paper.height() - r_.page.margins.bottom - height);
        if (footer_->afterPrint)
            footer_->afterPrint(printed);
    }

    void printBody(Band &band)
    {
        std::vector<Item> items;
        double height = 0;
        const bool printed = prepareBand(band, &items, &height);
        if (printed) {
            // Exactly filling the page counts as not fitting: with y_ = 260, height 12 and limit
            // 272, 272 < 271.995 is false, so the band moves on.
            const bool fits = y_ + height < bodyLimit() - kFitMargin;
            // A page holding only its header never breaks, so a band taller than the page is
            // placed anyway.
            if (pageHasBody_ && (r_.newPageRequested_ || !fits)) {
                finishPage();
                startPage();
            }
            // The request is used up by this band even when its page was empty and no break
            // happened.
            r_.newPageRequested_ = false;
            place(items, y_);
            y_ += height;
            pageHasBody_ = true;
        }
        if (band.afterPrint)
            band.afterPrint(printed);
    }

    Report &r_;
    PageModel model_;
    Band *header_ = nullptr;
    Band *footer_ = nullptr;
    double y_ = 0;
    bool pageHasBody_ = false;
};

// Names are not checked; band() returns the first band with a name, so a later duplicate cannot be
// found by name.
Band *Report::addBand(BandKind kind, const QString &name, double height)
{
    bands_.push_back(std::make_unique<Band>(*this, kind, name, height));
    return bands_.back().get();
}

Band *Report::addLoopBand(const QString &name, double height, int printCount)
{
    Band *band = addBand(BandKind::Loop, name, height);
    band->setPrintCount(printCount);
    return band;
}

Band *Report::band(const QString &name) const
{
    for (const auto &band : bands_)
        if (band->name() == name)
            return band.get();
    return nullptr;
}

void Report::newPage()
{
    // Outside a generation the request is ignored.
    if (generating_)
        newPageRequested_ = true;
}

PageModel Report::generate()
{
    GeneratingScope scope(generating_);
    return Run(*this).execute();
}

} // namespace reportengine
