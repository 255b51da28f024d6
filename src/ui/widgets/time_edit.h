#pragma once

#include <QLineEdit>

// The masked time field MM:SS.T: seven fixed positions, separators at 3 and 6 that cannot
// be overtyped, digits only elsewhere. A cleared position shows "_" and reads as a space.
// Text assigned by code is fitted group by group at the separators.
class TimeEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TimeEdit(QWidget *parent = nullptr);

    // Always seven characters, blanks as spaces.
    QString fieldText() const;
    // Fits `text` into the mask; emits fieldTextChanged inside the call when it changes.
    void setFieldText(const QString &text);
    // Start index 0..7 and length, clipped to the text.
    void selectRange(int start, int length);

Q_SIGNALS:
    // Raised synchronously on every real change, typed or assigned.
    void fieldTextChanged();
};
