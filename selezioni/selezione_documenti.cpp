/*
 * Builds the number and date range of a document list and turns it into statement conditions. The
 * constructor creates the four inputs and passes them to the form's row callback; Azzera gives
 * them their defaults, and Date_da_testate can then replace the dates. Condizioni takes its values
 * from Limiti_effettivi and does not run Controlli itself, so the caller checks the range first.
 */
#include "selezioni/selezione_documenti.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/ui/controls.h"

namespace vorn {

Selezione_documenti::Selezione_documenti(QWidget *pagina, const Riga &riga)
{
    ME_DATAINI = new ui::DateEdit(pagina, QStringLiteral("ME_DATAINI"));
    ME_DATAFIN = new ui::DateEdit(pagina, QStringLiteral("ME_DATAFIN"));
    AE_NUMEROINI = new ui::AlignEdit(pagina, QStringLiteral("AE_NUMEROINI"));
    AE_NUMEROFIN = new ui::AlignEdit(pagina, QStringLiteral("AE_NUMEROFIN"));
    for (ui::AlignEdit *e : {AE_NUMEROINI, AE_NUMEROFIN}) {
        // Six digits keep a typed number within 999999, the upper limit used when no end is given.
        e->setMaxLength(6);
        e->setNegativo(false);
    }
    riga(QStringLiteral("Data iniziale"), {ME_DATAINI});
    riga(QStringLiteral("Data finale"), {ME_DATAFIN});
    riga(QStringLiteral("Numero iniziale"), {AE_NUMEROINI});
    riga(QStringLiteral("Numero finale"), {AE_NUMEROFIN});
}

void Selezione_documenti::Azzera(Tabella &t)
{
    // Reads whichever record is current when called, so each call must follow its own move of the
    // table.
    auto numero = [&t] { return t.Eof() || t.Bof() ? QString() : Intero_o_vuoto(t.GetLong("NUMERO")); };
    t.Refresh();
    t.SetOrder(1);
    t.GoTop();
    AE_NUMEROINI->setText(numero());
    t.GoBottom();
    AE_NUMEROFIN->setText(numero());
    ME_DATAINI->setDateText(ui::DateEdit::kEmpty);
    ME_DATAFIN->setDate(Oggi());
}

// Call it after Azzera, which would overwrite these dates. The table is left in the order given,
// on its last record.
void Selezione_documenti::Date_da_testate(Tabella &t, int ordine)
{
    t.SetOrder(ordine);
    t.GoTop();
    ME_DATAINI->setDateText(t.Eof() ? ui::DateEdit::kEmpty : t.GetDateString("DATA"));
    t.GoBottom();
    ME_DATAFIN->setDateText(t.Eof() ? ui::DateEdit::kEmpty : t.GetDateString("DATA"));
}

bool Selezione_documenti::Controlli() const
{
    // Year-first values compare in calendar order: 31.01.2024 gives 20240131, below 20240201 for
    // 01.02.2024, although its day is higher.
    if (Data_in_aaaammgg(ME_DATAINI->dateText()) > Data_in_aaaammgg(ME_DATAFIN->dateText())) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezione date errata."));
        ME_DATAINI->setFocus();
        return false;
    }
    return Numeri_crescenti(AE_NUMEROINI, AE_NUMEROFIN);
}

bool Selezione_documenti::Numeri_crescenti(QLineEdit *da, QLineEdit *a)
{
    // Equal numbers pass. So do two empty ones, 0 against 0, which Limiti_effettivi then widens to
    // 1 and 999999.
    if (Stringa_in_intero(a->text()) < Stringa_in_intero(da->text())) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezione numeri errata."));
        da->setFocus();
        return false;
    }
    return true;
}

Selezione_documenti::Limiti Selezione_documenti::Limiti_effettivi() const
{
    Limiti l;
    if (const int da = Stringa_in_intero(AE_NUMEROINI->text()); da != 0)
        l.da = da;
    if (const int a = Stringa_in_intero(AE_NUMEROFIN->text()); a != 0)
        l.a = a;
    if (Controllo_data(ME_DATAINI->dateText(), false, true))
        l.dal = ME_DATAINI->date();
    l.al = Controllo_data(ME_DATAFIN->dateText(), false, true) ? ME_DATAFIN->date() : QDate(2099, 12, 31);
    return l;
}

void Selezione_documenti::Condizioni(Condizioni_sql &c, const QString &alias) const
{
    const Limiti l = Limiti_effettivi();
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    c.Intervallo_interi(p + QStringLiteral("NUMERO"), l.da, l.a);
    // Without a start date the documents without a date come too.
    c.Intervallo_date(p + QStringLiteral("DATA"), l.dal, l.al, Date_vuote::Prime);
}

QString Selezione_documenti::Testo_intestazione() const
{
    // An empty number prints as blank here, even though the statement runs with the limit put in
    // its place.
    return QStringLiteral("Da Data : ") + ME_DATAINI->dateText() + QStringLiteral(" a Data : ") +
           ME_DATAFIN->dateText() + QStringLiteral("      Da Numero : ") + AE_NUMEROINI->text() +
           QStringLiteral(" a Numero : ") + AE_NUMEROFIN->text();
}

} // namespace vorn
