/*
 * Exercises the ML control classes built on Qt widgets: captions, hints, accessible names,
 * colours, dialog results and key handling. Each test builds its widgets under a window or dialog
 * that owns them. It then reads the outcome through Qt's accessibility interface, grabbed pixels
 * or simulated clicks and keys. PreviewForm overrides FormKeyDown to record in what order the form
 * and its edit box see key presses.
 */
#include "ControlsTestSupport.h"
#include "controls/MLBitBtn.h"
#include "controls/MLComboBox.h"
#include "controls/MLEdit.h"
#include "controls/MLForm.h"
#include "controls/MLLabel.h"
#include "controls/MLPanel.h"

#include <QAccessible>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace
{

// Returns a visible placeholder when there is no accessibility interface, so a failing comparison
// shows that case instead of using a null pointer.
QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

TEST(MLLabel, KeepsItsDesignedCaptionAndNamesItsBox)
{
    QWidget window;
    auto *label = new TMLLabel(QStringLiteral("&Katalognummer:"), &window);
    auto *edit = new TMLEdit(&window);
    label->setBuddy(edit);
    label->setHint(QStringLiteral("Nummer im Katalog"));
    window.show();

    EXPECT_EQ(label->CaptionID, 0);
    EXPECT_TRUE(label->ChangeCaption);
    EXPECT_EQ(label->text(), QStringLiteral("&Katalognummer:"));
    EXPECT_EQ(label->toolTip(), QStringLiteral("Nummer im Katalog"));
    // The edit takes its accessible name from its buddy label's caption, with the mnemonic
    // ampersand removed.
    EXPECT_EQ(accessibleName(edit), QStringLiteral("Katalognummer:"));
}

TEST(MLBitBtn, GlyphOnlyButtonIsNamedByItsHintACaptionedOneByItsCaption)
{
    QWidget window;
    auto *glyphOnly = new TMLBitBtn(&window);
    glyphOnly->setIcon(window.style()->standardIcon(QStyle::SP_DialogCloseButton));
    glyphOnly->setHint(QStringLiteral("Dialog schließen"));
    auto *captioned = new TMLBitBtn(QStringLiteral("OK"), &window);
    captioned->setHint(QStringLiteral("Ausgewählten Ring übernehmen"));

    EXPECT_EQ(glyphOnly->toolTip(), QStringLiteral("Dialog schließen"));
    EXPECT_EQ(accessibleName(glyphOnly), QStringLiteral("Dialog schließen"));
    EXPECT_EQ(captioned->toolTip(), QStringLiteral("Ausgewählten Ring übernehmen"));
    // A captioned button keeps its caption as accessible name; the hint becomes only its tooltip.
    EXPECT_EQ(accessibleName(captioned), QStringLiteral("OK"));
}

TEST(MLBitBtn, KindsGiveCaptionAndCloseTheDialogWithTheirResult)
{
    struct Case {
        TMLBitBtn::TBitBtnKind kind;
        QString caption;
        int result;
    };
    const Case cases[] = {
        {TMLBitBtn::TBitBtnKind::bkOK, QStringLiteral("OK"), TMLBitBtn::mrOk},
        {TMLBitBtn::TBitBtnKind::bkCancel, QStringLiteral("Abbrechen"), TMLBitBtn::mrCancel},
        {TMLBitBtn::TBitBtnKind::bkYes, QStringLiteral("&Ja"), TMLBitBtn::mrYes},
        {TMLBitBtn::TBitBtnKind::bkNo, QStringLiteral("&Nein"), TMLBitBtn::mrNo},
        {TMLBitBtn::TBitBtnKind::bkAll, QStringLiteral("&Alle"), TMLBitBtn::mrAll},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        QDialog dialog;
        auto *button = new TMLBitBtn(&dialog);
        // setKind on a button built without a caption supplies both caption and icon. The click
        // must hide the dialog and leave the kind's modal result in QDialog::result.
        button->setKind(c.kind);
        dialog.show();
        EXPECT_EQ(button->text(), c.caption);
        EXPECT_FALSE(button->icon().isNull());
        button->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), c.result);
    }
}

TEST(MLBitBtn, OwnCaptionStaysAndCustomButtonLeavesTheDialogOpen)
{
    QDialog dialog;
    auto *cancel = new TMLBitBtn(QStringLiteral("Zurück"), &dialog);
    cancel->setKind(TMLBitBtn::TBitBtnKind::bkCancel);
    auto *custom = new TMLBitBtn(QStringLiteral("Drucken"), &dialog);
    dialog.show();
    // A caption given in the constructor survives setKind.
    EXPECT_EQ(cancel->text(), QStringLiteral("Zurück"));
    custom->click();
    // A button without a kind has no modal result, so its click leaves the dialog shown.
    EXPECT_TRUE(dialog.isVisible());
}

TEST(MLComboBox, CaretGoesToTheFirstCharacterAfterEveryResize)
{
    TMLComboBox combo;
    combo.setEditable(true);
    combo.resize(80, 21);
    combo.show();
    combo.setEditText(QStringLiteral("Vorzüglich, Anwartschaft auf den Titel"));
    for (int width : {120, 60}) {
        // The caret is put at the end before each resize, so a zero position afterwards comes from
        // the resize itself.
        combo.lineEdit()->setCursorPosition(combo.currentText().size());
        combo.resize(width, 21);
        EXPECT_EQ(combo.lineEdit()->cursorPosition(), 0) << width;
    }
    EXPECT_EQ(combo.currentText(), QStringLiteral("Vorzüglich, Anwartschaft auf den Titel"));
}

TEST(MLPanel, TakesItsParentsColourUntilGivenOne)
{
    QWidget parent;
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, QColor(200, 30, 30));
    parent.setPalette(pal);
    parent.setAutoFillBackground(true);
    parent.resize(100, 100);
    auto *panel = new TMLPanel(&parent);
    panel->setGeometry(20, 20, 60, 60);
    parent.show();

    EXPECT_TRUE(panel->ParentColor());
    // Pixel (50, 50) lies inside the panel, which covers 20 to 80 on both axes, so it shows what
    // the panel paints.
    EXPECT_EQ(parent.grab().toImage().pixelColor(50, 50), QColor(200, 30, 30));
    panel->setColor(QColor(30, 30, 200));
    EXPECT_EQ(parent.grab().toImage().pixelColor(50, 50), QColor(30, 30, 200));
    // setParentColor(true) returns to the parent's red even though the panel was given its own
    // colour.
    panel->setParentColor(true);
    EXPECT_EQ(parent.grab().toImage().pixelColor(50, 50), QColor(200, 30, 30));
}

// A run-time dialog that swallows "x" before its box sees it.
class PreviewForm : public TMLForm
{
public:
    PreviewForm()
    {
        edit = new TMLEdit(this);
        edit->setGeometry(8, 8, 200, 21);
    }
    TMLEdit *edit;
    QList<int> seen;
    QStringList boxTextWhenSeen;

protected:
    // Records each key together with the box text at that moment. Returning true for X consumes
    // it; other keys go on to the box.
    bool FormKeyDown(QKeyEvent *event) override
    {
        seen.append(event->key());
        boxTextWhenSeen.append(edit->text());
        return event->key() == Qt::Key_X;
    }
};

TEST(MLForm, DesignDefaults)
{
    // Registers the font so QFontInfo can resolve the family below; the returned font is not used.
    msSansSerif11();
    TMLForm form;
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("MLForm"));
    EXPECT_EQ(form.size(), QSize(348, 174));
    EXPECT_EQ(form.font().pixelSize(), 11);
    EXPECT_EQ(QFontInfo(form.font()).family(), QStringLiteral("MS Sans Serif"));
    EXPECT_TRUE(form.KeyPreview);
    EXPECT_EQ(accessibleName(&form), QStringLiteral("MLForm"));
}

TEST(MLForm, SeesKeyPressesBeforeItsControls)
{
    PreviewForm form;
    form.show();
    form.edit->setFocus();
    QTest::keyClick(form.windowHandle(), Qt::Key_1);
    QTest::keyClick(form.windowHandle(), Qt::Key_X);
    QTest::keyClick(form.windowHandle(), Qt::Key_2);
    EXPECT_EQ(form.seen, (QList<int>{Qt::Key_1, Qt::Key_X, Qt::Key_2}));
    EXPECT_EQ(form.edit->text(), QStringLiteral("12"));
    // Each recorded text is the box content before that key arrived, which proves the form saw the
    // key first. X never reached the box.
    EXPECT_EQ(form.boxTextWhenSeen, (QStringList{"", "1", "1"}));

    // With KeyPreview off, FormKeyDown is skipped and X is typed into the box.
    form.KeyPreview = false;
    QTest::keyClick(form.windowHandle(), Qt::Key_X);
    EXPECT_EQ(form.seen.size(), 3);
    EXPECT_EQ(form.edit->text(), QStringLiteral("12x"));
}

} // namespace
