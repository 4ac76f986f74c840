/*
 * Sets up the window for the TIPOSTMA table, where each code has a description and a kind. A
 * descriptor function configures TFM_ANAGRAFICA, and the constructor adds the three rows. Two
 * overrides then adapt the base: one trims code and description before the base checks a save, the
 * other passes code searches to the shared status lookup, which works on the form's own table.
 */
#include "masterdata/regole/u_segesstamag.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/ui/controls.h"

#include <QLineEdit>

namespace vorn {

TFM_SEGESSTAMAG *FM_SEGESSTAMAG = nullptr;

namespace {

Descrizione_scheda Descrizione_status()
{
    Descrizione_scheda d;
    d.senza_nome = QStringLiteral("ATTENZIONE ! Inserire la descrizione");
    d.nome_form = QStringLiteral("FM_SEGESSTAMAG");
    d.titolo = QStringLiteral(" Gestione Status e Categorie per Codici di Magazzino");
    d.tabella = QStringLiteral("TIPOSTMA");
    d.opzioni = QStringLiteral("DKMNPRSTU");
    // Must agree with the 5 given to Testo for CODICE in the constructor.
    d.larghezza_codice = 5;
    d.spazi_iniziali = false;
    d.bloccato = QStringLiteral(" Codice bloccato da altro utente");
    d.vuoto = QStringLiteral("Attenzione ! Archivio vuoto.");
    d.duplicato = QStringLiteral("ATTENZIONE !\n\nCodice già presente in archivio.\n\nImpossibile confermare i dati.");
    d.elimina = QStringLiteral("ATTENZIONE !\n\nEliminazione codice. Confermi ?");
    d.titolo_elimina = QStringLiteral(" Status e Categorie ");
    d.titolo_lista = QStringLiteral(" Status e Categorie ");
    // Field names here and in the print columns are plain text the compiler does not check, so a
    // renamed table field must be changed in both lists and in the constructor.
    d.lista = {{QStringLiteral("CODICE"), QStringLiteral("Codice"), 80, 1, QStringLiteral("UPPER(\"°\")")},
               {QStringLiteral("DESC"), QStringLiteral("Descrizione"), 400, 0, {}}};
    d.titolo_stampa = QStringLiteral("LISTA STATUS/CATEGORIE");
    d.sottotitolo_stampa = QStringLiteral("per i Codici di Magazzino");
    d.stampa = {{QStringLiteral("CODICE"), QStringLiteral("Codice"), 30, 0, {}},
                {QStringLiteral("DESC"), QStringLiteral("Descrizione"), 100, 0, {}}};
    d.stampa_solo_nuovo = true;
    return d;
}

} // namespace

TFM_SEGESSTAMAG::TFM_SEGESSTAMAG(QWidget *owner) : TFM_ANAGRAFICA(owner, Descrizione_status())
{
    QLineEdit *codice = Testo(QStringLiteral("CODICE"), 5, true);
    QLineEdit *desc = Testo(QStringLiteral("DESC"), 30);
    Imposta_codice(codice, desc);
    Riga(QStringLiteral("Codice"), {codice, BTR_CODICE});
    Riga(QStringLiteral("Descrizione"), {desc});
    // Item i stores the (i+1)-th letter of " SABCDT": the first item a blank;
    // any other stored letter, lower case included, shows the blank item.
    Riga(QStringLiteral("Tipo"),
         {Elenco(QStringLiteral("TIPO"),
                 {QString(), QStringLiteral("status"), QStringLiteral("status A"), QStringLiteral("status B"),
                  QStringLiteral("status C"), QStringLiteral("status D"), QStringLiteral("categoria")},
                 QStringLiteral(" SABCDT"))});
    Campo(QStringLiteral("DESC"))->taglia = true;
    // Goes with the letter map above. Item 3, "status B", is stored as B, the letter at index 3
    // counting from 0, and "categoria" as T; a stored lower-case b shows the blank item, not
    // "status B".
    Campo(QStringLiteral("TIPO"))->codifica_esatta = true;
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma i dati dello Status/Categoria"));
    TB_DEL->setToolTip(QStringLiteral("F3 - Elimina lo Status/Categoria"));
}

bool TFM_SEGESSTAMAG::Controlli_salvataggio(bool nuovo)
{
    // Both texts are trimmed in the controls themselves before the base check runs, so a
    // description of blanks only reaches it as empty.
    Codice()->setText(Codice()->text().trimmed());
    // The cast is unchecked: the first field must stay a QLineEdit, as the description is here.
    auto *desc = static_cast<QLineEdit *>(Primo_campo());
    desc->setText(desc->text().trimmed());
    return TFM_ANAGRAFICA::Controlli_salvataggio(nuovo);
}

// The status lookup over every kind: without the list an exact code, with
// it the list " Status e Categorie "; the table stays on the code found.
int TFM_SEGESSTAMAG::Ricerca_codice(bool con_lista)
{
    Codice_cercato cercato{.codice = Codice()->text(), .lista = con_lista, .tabella = &Archivio()};
    return Cerca_status_articolo(cercato);
}

} // namespace vorn
