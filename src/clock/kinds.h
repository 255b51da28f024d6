#pragma once

#include <QString>

// The kind of time: the item index of the kind selector.
enum TypCasu : int { Timeout = 0, Hra = 1, Prestavka = 2 };

// What one kind of time keeps while another is shown.
struct ZaznamTypu
{
    QString Start;
    QString Stop;
    QString Delka; // the start text when counting down, the stop text when counting up
    bool Pozpatku = false;

    friend bool operator==(const ZaznamTypu &, const ZaznamTypu &) = default;
};

// Sets Start and Stop to a fresh period of `length` in the record's own direction.
void ZaznamNaZacatek(ZaznamTypu &record, const QString &length);
