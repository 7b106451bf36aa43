#pragma once

#include <QGroupBox>

// Group box of the control family. Unlike the other members it offers no hint of its own.
class TMLGroupBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit TMLGroupBox(QWidget *parent = nullptr);
    explicit TMLGroupBox(const QString &caption, QWidget *parent = nullptr);

    int CaptionID = 0;
    int HintID = 0;
    int RightID = 0;
};
