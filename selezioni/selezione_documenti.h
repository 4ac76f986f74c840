#pragma once
// Selection kit of the document lists: the number range (AE_NUMEROINI,
// AE_NUMEROFIN, at most 6 digits) and the date range (ME_DATAINI,
// ME_DATAFIN). The reset takes the first and last NUMERO of the master
// table in its first order (an empty table leaves the numbers empty), no
// start date and today as end date. The run's checks refuse a start date
// after the end date ("ATTENZIONE ! Selezione date errata."; compared as
// yyyymmdd, so a start date with an empty end is refused too) and an end
// number below the start ("ATTENZIONE ! Selezione numeri errata."). The
// effective limits: numbers 0 become 1 and 999999; a start date that is no
// date means none (the documents without a date are then taken too); an end
// date that is no date becomes 31.12.2099. Every value reaches a statement
// bound.

#include "platform/ui/widgets_fwd.h"

#include <QDate>
#include <QString>

#include <functional>
#include <initializer_list>

class QLineEdit;
class QWidget;

namespace vorn {

class Condizioni_sql;
class Tabella;

class Selezione_documenti
{
public:
    using Riga = std::function<void(const QString &titolo, std::initializer_list<QWidget *> controlli)>;
    Selezione_documenti(QWidget *pagina, const Riga &riga);

    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    ui::AlignEdit *AE_NUMEROINI = nullptr, *AE_NUMEROFIN = nullptr;

    // The defaults (testate: the master table, NUMERO in its order 1).
    void Azzera(Tabella &testate);
    // The dates of the first and last document of testate in its order
    // ordine (DATA), blank for an empty table.
    void Date_da_testate(Tabella &testate, int ordine);
    // The checks of the run: the message shown and the focus set; false
    // stops the run.
    bool Controlli() const;
    // The end number below the start (an empty end reads 0): "ATTENZIONE !
    // Selezione numeri errata." with the focus on the start (false).
    static bool Numeri_crescenti(QLineEdit *da, QLineEdit *a);

    struct Limiti
    {
        int da = 1, a = 999999;
        QDate dal{}, al{}; // dal null: no start date
    };
    Limiti Limiti_effettivi() const;
    // NUMERO and DATA of the alias ("OFFFOR").
    void Condizioni(Condizioni_sql &c, const QString &alias) const;
    // "Da Data : ... a Data : ...      Da Numero : ... a Numero : ..." as typed.
    QString Testo_intestazione() const;
};

} // namespace vorn
