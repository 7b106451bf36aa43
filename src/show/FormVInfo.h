#pragma once

// The show information window: the show's header, its classes and the entries of the chosen class.
// It changes no data; it leaves the class filter and the last entries filter in force when it closes.

#include <QWidget>

class MainWindow;
class TMLBitBtn;
class TMLDBGrid;
class TMLEdit;
class TMLLabel;

class TFormVInfo : public QWidget
{
    Q_OBJECT
public:
    explicit TFormVInfo(MainWindow &main, QWidget *parent = nullptr);
    ~TFormVInfo() override;

    TMLLabel *LabelName = nullptr;
    TMLEdit *EditName = nullptr;
    TMLLabel *LabelMS = nullptr;
    TMLEdit *EditMS = nullptr;
    TMLLabel *LabelEinlass = nullptr;
    TMLEdit *EditEinlass = nullptr;
    TMLLabel *LabelTel = nullptr;
    TMLEdit *EditTel = nullptr;
    TMLLabel *LabelClasses = nullptr;
    TMLDBGrid *BGridClasses = nullptr;
    TMLLabel *LabelDogs = nullptr;
    TMLDBGrid *DBGridDogs = nullptr;
    TMLBitBtn *ButtonClose = nullptr;

public slots:
    void ButtonCloseClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void ClassChanged();
    TMLEdit *headerLine(int index, const QString &caption, TMLLabel *&label);

    MainWindow &m_main;
};
