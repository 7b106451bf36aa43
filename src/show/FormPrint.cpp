#include "show/FormPrint.h"

#include "app/Tables.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

using reportengine::FontSpec;

namespace
{

// A text box is filled line by line from the stored text's line breaks.
QStringList linesOf(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(u'\r', u'\n');
    return t.isEmpty() ? QStringList() : t.split(u'\n');
}

} // namespace

TFormPrint::TFormPrint(Tables &t)
{
    using namespace reportengine;
    QuickRep.page.margins = {7, 10, 18, 10};
    QuickRep.defaultFont = FontSpec::arial(10);
    QuickRep.title = QStringLiteral("Richterbericht");
    QuickRep.previewZoom = PreviewZoom::WholePage;
    QRBand1 = QuickRep.addBand(BandKind::Title, QStringLiteral("QRBand1"), 188.1);

    const FontSpec bold12 = FontSpec::arial(12).bold();
    const FontSpec plain14 = FontSpec::arial(14);
    auto fixedLabel = [&](const char *name, const QRectF &frame, const FontSpec &font) {
        Label *l = QRBand1->addLabel(QString::fromLatin1(name), frame, QString(), font);
        l->setAutoStretch();
        return l;
    };
    auto caption = [&](const char *name, double left, double top, const QString &text) {
        return QRBand1->addLabel(QString::fromLatin1(name), QPointF(left, top), text, bold12);
    };

    LabelTitle =
        QRBand1->addLabel(QStringLiteral("LabelTitle"), QPointF(0, 0), QString(), FontSpec::arial(14).bold());
    QRImage1 = QRBand1->addPicture(QStringLiteral("QRImage1"), QRectF(126.5, 4.8, 53.7, 45.8), dogHead());
    LabelHund = caption("LabelHund", 0, 15.1, QStringLiteral("Dravon"));
    LabelHundE = fixedLabel("LabelHundE", QRectF(33.3, 14.6, 92.6, 6.1), plain14);
    LabelZbnr = QRBand1->addLabel(QStringLiteral("LabelZbnr"), QRectF(0, 22.8, 28.8, 6.1),
                                  QStringLiteral("ZB-Nr./Wurftag"), FontSpec::arial(12));
    QRLabel1 = QRBand1->addLabel(QStringLiteral("QRLabel1"), QRectF(1.1, 29.1, 28.8, 5.0),
                                 QStringLiteral("Prüfungen"), FontSpec::arial(12));
    LabelZbnrE = fixedLabel("LabelZbnrE", QRectF(33.3, 22.2, 92.6, 11.9), plain14);
    LabelKatalog = caption("LabelKatalog", 0, 36.8, QStringLiteral("Katalog-Nr."));
    LabelKatalogE = fixedLabel("LabelKatalogE", QRectF(33.3, 36.2, 92.6, 6.1), plain14);
    LabelKlasse = caption("LabelKlasse", 0, 43.9, QStringLiteral("Klasse"));
    LabelKlasseE = fixedLabel("LabelKlasseE", QRectF(33.3, 43.4, 92.6, 6.1), plain14);
    LabelRichter = caption("LabelRichter", 0, 50.8, QStringLiteral("Richter"));
    LabelRichterE = fixedLabel("LabelRichterE", QRectF(33.3, 50.3, 92.6, 6.1), plain14);
    LabelBewert = caption("LabelBewert", 0, 57.9, QStringLiteral("Bewertung"));
    LabelBewertE = fixedLabel("LabelBewertE", QRectF(33.3, 57.4, 92.6, 6.1), plain14);
    LabelTitel = caption("LabelTitel", 0, 72.5, QStringLiteral("Titel"));
    MemoTitel = QRBand1->addMemo(QStringLiteral("MemoTitel"), QRectF(33.3, 70.4, 146.3, 21.4), plain14);
    LabelMedaillie = caption("LabelMedaillie", 0, 93.9, QStringLiteral("Klubmedaille"));
    MemoMedaille = QRBand1->addMemo(QStringLiteral("MemoMedaille"), QRectF(33.3, 93.4, 146.3, 21.4), plain14);
    LabelBeschreib = caption("LabelBeschreib", 0, 118.8, QStringLiteral("Beschreibung"));
    MemoBeschreib =
        QRBand1->addMemo(QStringLiteral("MemoBeschreib"), QRectF(33.3, 118.3, 146.3, 61.4), plain14);

    // Everything is read once, now: the judging window has just saved the dog and placed these rows.
    const QString sp = QStringLiteral(" ");
    LabelTitle->setText(t.CDSAst.text(QStringLiteral("ASST_NAME")) + sp +
                        t.CDSAst.text(QStringLiteral("ASST_ORT")) + sp +
                        t.CDSAst.text(QStringLiteral("ASST_DATUM")));
    LabelHundE->setText(t.CDSAshu.text(QStringLiteral("ASHU_NAME")));
    const QString sep = QStringLiteral(", ");
    LabelZbnrE->setText(t.CDSAshu.text(QStringLiteral("ASHU_ZBNR")) + sep +
                        t.CDSAshu.text(QStringLiteral("ASHU_WURFTAG")) + sep +
                        t.CDSAshu.text(QStringLiteral("ASHU_PRUEFUNGEN")));
    LabelKatalogE->setText(t.CDSAshu.text(QStringLiteral("ASHU_START_NR")));
    LabelKlasseE->setText(t.CDSAskl.text(QStringLiteral("ASKL_NAME")) + sp +
                          t.CDSAskl.text(QStringLiteral("ASKL_GESCHLECHT")) + sp +
                          t.CDSAskl.text(QStringLiteral("ASKL_FARBE")));
    LabelRichterE->setText(t.CDSAskl.text(QStringLiteral("ASKL_RICHTER")));
    LabelBewertE->setText(t.CDSRes.text(QStringLiteral("ASHU_BEWERTUNG")));
    MemoTitel->setLines(linesOf(t.CDSRes.text(QStringLiteral("ASHU_TITEL1"))));
    MemoMedaille->setLines(linesOf(t.CDSRes.text(QStringLiteral("ASHU_TITEL2"))));
    MemoBeschreib->setLines(linesOf(t.CDSRes.text(QStringLiteral("ASHU_BEMERKUNG"))));
    makeRoomForGrownLines();
}

// A long name or class line wraps and its label grows downward. With the given positions the
// grown lines would be printed under the opaque label of the next line and be lost on paper, so
// everything below a grown label moves down by its growth; a sheet without long lines keeps every
// position as designed.
void TFormPrint::makeRoomForGrownLines()
{
    double totalShift = 0;
    double largestGrowth = 0;
    for (reportengine::Label *grown :
         {LabelHundE, LabelZbnrE, LabelKatalogE, LabelKlasseE, LabelRichterE, LabelBewertE}) {
        double growth = 0;
        grown->layout(&growth);
        if (growth <= 0)
            continue;
        const double bottom = grown->geometry().bottom();
        for (const auto &element : QRBand1->elements()) {
            QRectF g = element->geometry();
            if (element.get() != QRImage1 && g.top() >= bottom) {
                g.translate(0, growth);
                element->setGeometry(g);
            }
        }
        totalShift += growth;
        largestGrowth = std::max(largestGrowth, growth);
    }
    // The engine adds the largest growth to the band by itself.
    QRBand1->setHeight(QRBand1->height() + totalShift - largestGrowth);
}

QImage TFormPrint::dogHead()
{
    QImage image(407, 347, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Head and muzzle of a shepherd dog in profile, facing left, with a standing ear.
    QPainterPath head;
    head.moveTo(300, 330);
    head.cubicTo(320, 250, 330, 190, 300, 140);
    head.lineTo(320, 30); // back of the ear
    head.lineTo(250, 95); // ear tip down to the skull
    head.cubicTo(210, 95, 170, 110, 140, 150);
    head.cubicTo(100, 170, 60, 180, 30, 200); // nose ridge
    head.cubicTo(18, 206, 20, 225, 35, 228);
    head.cubicTo(80, 240, 130, 250, 170, 245); // lower jaw
    head.cubicTo(190, 270, 200, 300, 190, 335);
    p.drawPath(head);
    p.drawLine(QPointF(270, 60), QPointF(262, 110)); // inner ear
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(24, 208), 9, 7);  // nose
    p.drawEllipse(QPointF(165, 150), 7, 5); // eye
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(40, 215, 90, 25), 200 * 16, 120 * 16); // mouth
    return image;
}
