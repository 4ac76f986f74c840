#pragma once
// The list of collection movements: the FATMIN rows chosen by the
// selection, with the customer's name and the payment kind's description,
// into the work table _FNMINC (registration date and operation order), and
// their totals per payment kind into _RIMINC. Read only; both tables live
// in the workstation's own Area_comune_2 and are rebuilt at every run.

#include <QDate>
#include <QString>

namespace vorn {

class Tabella;

struct Criteri_movimenti
{
    // 0 or null: not given. A last bound alone: numbers from 1, dates
    // including the empty ones, amounts from 0,01 (absolute INCASSO).
    QDate reg_dal{}, reg_al{};
    int ope_da = 0, ope_a = 0;
    int num_da = 0, num_a = 0;
    QDate doc_dal{}, doc_al{};
    int stato = 0; // 0 all, 1 not registered (NUMREG 0), 2 registered
    int mmcc = 0, ssss = 0;
    QString tipoinc{};
    double imp_da = 0, imp_a = 0;
};

// True when a FATMIN row with these values passes the selection.
bool Movimento_selezionato(const Criteri_movimenti &c, int numope, const QDate &datareg, int numero, const QDate &data,
                           double incasso, int numreg, int mmcc, int ssss, const QString &tipoinc);

// Rebuilds _FNMINC and _RIMINC (opened in fnminc, riminc); the rows
// selected, -1 when a table could not be opened or written (shown).
int Seleziona_movimenti_incasso(const Criteri_movimenti &c, Tabella &fnminc, Tabella &riminc);

} // namespace vorn
