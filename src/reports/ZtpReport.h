#pragma once

// The ZTP cover sheet of one member dog (module ztp_report): a title page with identity, parents,
// owner, breeder, measurements and verdicts, the 73 assessment rows with the judge's marks and a
// closing block. At a breed survey it prints as "Körschein": no title page, pass/fail verdicts.
// Reads the current rows of CDSVer, CDSTeilInt and CDSZtpErg (the caller positions the latter on
// the participant's result) and looks up sire, dam, owner and breeder by the dog's ID.

#include "reports/MarkBox.h"
#include "reports/engine/Report.h"

#include <array>

class Tables;

class TFormZTPDeckblatt : public reportengine::ReportForm
{
public:
    static constexpr int kItemRows = 73;

    explicit TFormZTPDeckblatt(Tables &tables);

    reportengine::Report &report() override { return ZtpDeckblattRep; }

    // True at a ZTP event ("_Z" in the event's kind), false at a breed survey.
    bool bIsZTP = false;
    // Number of the item row being printed, 1..73.
    int iLoop = 0;

    reportengine::Report ZtpDeckblattRep;
    reportengine::Band *BandHeader = nullptr;
    reportengine::Band *BandTitle = nullptr;
    reportengine::Band *LoopBand = nullptr;
    reportengine::Band *BandSummary = nullptr;

    // Page header
    reportengine::Label *LabelHeadKind, *LabelPage, *LabelHeadName, *LabelHeadSex, *LabelHeadZbnr;
    // Title band: the dog, its parents, owner, breeder, measurements, event
    reportengine::Label *LabelName, *LabelSex, *LabelZbnr, *LabelWTag, *LabelHD, *LabelHZ, *LabelSP;
    reportengine::Label *LabelVName, *LabelVZbnr, *LabelVAuge, *LabelVZahn, *LabelVHD, *LabelVHZ, *LabelVSP;
    reportengine::Label *LabelMName, *LabelMZbnr, *LabelMAuge, *LabelMZahn, *LabelMHD, *LabelMHZ, *LabelMSP;
    reportengine::Label *LabelBesName, *LabelBesNr, *LabelZuName, *LabelZuNr;
    reportengine::Label *LabelHoehe, *LabelLaenge, *LabelTiefe, *LabelFarbe, *LabelAuge, *LabelGebiss;
    reportengine::Label *LabelDatum, *LabelGru, *LabelRichter;
    // Verdict marks: first line FORM, second line WESEN; boxes "zuchttauglich", "nicht zuchttauglich",
    // "Zuchtverbot".
    std::array<reports::MarkBox, 3> TitleForm, TitleWesen;
    // Item band
    reportengine::Label *LabelSection, *LabelItem;
    std::array<reports::MarkBox, 5> ItemBox;
    std::array<reportengine::Label *, 5> LabelOption;
    // Summary band
    reportengine::Label *MemoBeschreibung, *LabelSumVerdict1, *LabelSumVerdict2, *LabelSumDatum, *LabelSumGru;
    std::array<reports::MarkBox, 3> SumForm, SumWesen;
    std::array<reportengine::Label *, 3> LabelSumFormCaption, LabelSumWesenCaption;

    // Band events
    void ZtpDeckblattRepBeforePrint();
    void BandHeaderBeforePrint(bool &print);
    void BandTitleBeforePrint(bool &print);
    void LoopBandBeforePrint(bool &print);

private:
    void FormCreate();
    void createHeader();
    void createTitle();
    void createItemBand();
    void createSummary();
    reportengine::Label *fixed(reportengine::Band *band, double left, double top, const QString &text,
                               const reportengine::FontSpec &font);
    void fillParent(bool sire);
    void fillAddress(const QString &role, reportengine::Label *name, reportengine::Label *number);

    Tables &m_tables;
    int m_fixedCount = 0; // names the fixed labels
};
