/*
 * Sets up the window for the TIPOSTAT table: a descriptor function gives TFM_ANAGRAFICA the table,
 * texts and list and print columns, then the constructor adds the code and description rows and
 * leaves the rest to the base.
 */
#include "masterdata/regole/u_segesstacf.h"

#include "platform/ui/controls.h"

#include <QLineEdit>

namespace vorn {

// Starts null, and the constructor below does not fill it: whoever creates the form must assign
// it.
TFM_SEGESSTACF *FM_SEGESSTACF = nullptr;

namespace {

// Runs as the argument of the base constructor, before the form exists, so it builds and returns a
// plain value and cannot touch any control.
Descrizione_scheda Descrizione_status_clienti()
{
    Descrizione_scheda d;
    d.senza_nome = QStringLiteral("ATTENZIONE ! Inserire la descrizione");
    d.nome_form = QStringLiteral("FM_SEGESSTACF");
    d.titolo = QStringLiteral(" Gestione Status/Categorie per Clienti e Fornitori");
    d.tabella = QStringLiteral("TIPOSTAT");
    d.opzioni = QStringLiteral("MPS");
    // Goes with the 2 given to Testo for CODICE below; change both together, or the entry and the
    // declared code width part ways.
    d.larghezza_codice = 2;
    d.spazi_iniziali = false;
    d.bloccato = QStringLiteral(" Codice bloccato da altro utente");
    d.vuoto = QStringLiteral("Attenzione ! Archivio vuoto.");
    d.duplicato = QStringLiteral("ATTENZIONE ! Codice già presente in archivio. Codice non confermato");
    d.elimina = QStringLiteral("Eliminazione Status/Categoria. Confermi ?");
    d.titolo_elimina = QStringLiteral(" Status/Categoria per Codici di Magazzino ");
    d.titolo_lista = QStringLiteral("Status/Categoria per Clienti e Fornitori");
    d.lista = {{QStringLiteral("CODICE"), QStringLiteral("Codice"), 50, 1, QStringLiteral("UPPER(\"°\")")},
               {QStringLiteral("DESC"), QStringLiteral("Descrizione"), 300, 0, {}}};
    d.titolo_stampa = QStringLiteral("LISTA STATUS/CATEGORIA ");
    d.sottotitolo_stampa = QStringLiteral("per Clienti e Fornitori");
    d.stampa = {{QStringLiteral("CODICE"), QStringLiteral("Codice"), 30, 0, {}},
                {QStringLiteral("DESC"), QStringLiteral("Descrizione"), 100, 0, {}}};
    // A loaded status hides the print; the print itself leaves the window as it is.
    d.stampa_solo_nuovo = true;
    return d;
}

} // namespace

TFM_SEGESSTACF::TFM_SEGESSTACF(QWidget *owner) : TFM_ANAGRAFICA(owner, Descrizione_status_clienti())
{
    QLineEdit *codice = Testo(QStringLiteral("CODICE"), 2, true);
    QLineEdit *desc = Testo(QStringLiteral("DESC"), 30);
    Imposta_codice(codice, desc);
    Riga(QStringLiteral("Codice"), {codice, BTR_CODICE});
    Riga(QStringLiteral("Descrizione"), {desc});
}

} // namespace vorn
