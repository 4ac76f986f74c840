/*
 * Builds the form for product groups, with lookups for the usual supplier, the status and the
 * class. A load fills the three descriptions without opening lists, while leaving a field repeats
 * the lookup with its list allowed. The buttons open the lists directly. The supplier, a code in
 * two halves, has a list of its own that works on the side table's position, order and seek mode.
 * Deletion is refused while articles still use the group.
 */
#include "masterdata/codici/u_gesgru.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "masterdata/comune/uso_codici.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_keys.h"

#include <QLineEdit>

namespace vorn {

TFM_GESGRU *FM_GESGRU = nullptr;

namespace {

// The three side tables named here are the ones the lookups below ask for by name, so a new lookup
// needs its table added. The code width of 10 matches the edit built in the constructor.
Descrizione_scheda Descrizione_gruppi()
{
    Descrizione_scheda d;
    d.senza_nome = QStringLiteral("ATTENZIONE ! Inserire la descrizione");
    d.nome_form = QStringLiteral("FM_GESGRU");
    d.titolo = QStringLiteral(" Gestione Gruppi Merceologici");
    d.tabella = QStringLiteral("GRUPPI");
    d.altre_tabelle = {QStringLiteral("CLASSI"), QStringLiteral("FORNITOR"), QStringLiteral("TIPOSTMA")};
    d.opzioni = QStringLiteral("EMST");
    d.larghezza_codice = 10;
    d.bloccato = QStringLiteral(" Gruppo bloccato da altro utente");
    d.vuoto = QStringLiteral("Attenzione ! Archivio Gruppi vuoto.");
    d.duplicato = QStringLiteral("ATTENZIONE ! Codice Gruppo già presente in archivio. Gruppo non confermato");
    d.elimina = QStringLiteral("Eliminazione Gruppo. Confermi ?");
    d.titolo_elimina = QStringLiteral(" Gruppi ");
    d.titolo_lista = QStringLiteral("Gruppi");
    d.lista = {{QStringLiteral("CODICE"), QStringLiteral("Codice"), 150, 1, QStringLiteral("UPPER(\"°\")")},
               {QStringLiteral("DESC"), QStringLiteral("Descrizione"), 500, 2, QStringLiteral("UPPER(\"°\")")}};
    return d;
}

// Shared by the button, the load and the exit of the field, so the status list has the same
// columns however it is opened.
const std::vector<Colonna_elenco> kStatus_gruppi{
    {QStringLiteral("CODICE"), QStringLiteral("Codice"), 80, 1, QStringLiteral("UPPER(\"°\")")},
    {QStringLiteral("DESC"), QStringLiteral("Descrizione"), 500, 0, {}}};
const std::vector<Colonna_elenco> kClassi{
    {QStringLiteral("CODICE"), QStringLiteral("Codice"), 150, 1, QStringLiteral("UPPER(\"°\")")},
    {QStringLiteral("DESC"), QStringLiteral("Descrizione"), 500, 0, {}}};

} // namespace

TFM_GESGRU::TFM_GESGRU(QWidget *owner) : TFM_ANAGRAFICA(owner, Descrizione_gruppi())
{
    ED_CODICE = Testo(QStringLiteral("CODICE"), 10, true);
    ED_DESC = Testo(QStringLiteral("DESC"), 30);
    Imposta_codice(ED_CODICE, ED_DESC);
    Riga(QStringLiteral("Codice"), {ED_CODICE, BTR_CODICE});
    Riga(QStringLiteral("Descrizione"), {ED_DESC});
    AE_MMCC_UFORN = Intero(QStringLiteral("MMCC_UFORN"), 4);
    AE_SSSS_UFORN = Intero(QStringLiteral("SSSS_UFORN"), 4);
    LB_D_MCSS_UFORN = Etichetta(QStringLiteral("MCSS_UFORN"));
    Riga(QStringLiteral("Fornitore"),
         {AE_MMCC_UFORN, AE_SSSS_UFORN,
          Pulsante_ricerca(QStringLiteral("BTR_MCSSUFORN"), QStringLiteral("Ricerca il fornitore"),
                           [this] { BTR_MCSSUFORNClick(); }),
          LB_D_MCSS_UFORN});
    ED_STATUS = Testo(QStringLiteral("STATUS"), 5, true);
    LB_D_STATUS = Etichetta(QStringLiteral("STATUS"));
    Riga(QStringLiteral("Status"), {ED_STATUS,
                                    Pulsante_ricerca(QStringLiteral("BTR_STATUS"), QStringLiteral("Ricerca lo status"),
                                                     [this] {
                                                         // The button opens the list straight away, whatever
                                                         // the field holds. Leaving the field goes through
                                                         // Descrizione_laterale instead, which starts from
                                                         // the typed code.
                                                         Lista_laterale(QStringLiteral("TIPOSTMA"), ED_STATUS,
                                                                        QStringLiteral("CODICE"),
                                                                        QStringLiteral("DESC"), LB_D_STATUS,
                                                                        QStringLiteral("Status"), kStatus_gruppi);
                                                     }),
                                    LB_D_STATUS});
    ED_CLASSE = Testo(QStringLiteral("CLASSE"), 10, true);
    LB_D_CLASSE = Etichetta(QStringLiteral("CLASSE"));
    Riga(QStringLiteral("Classe"),
         {ED_CLASSE,
          Pulsante_ricerca(QStringLiteral("BTR_CLASSE"), QStringLiteral("Ricerca la classe"),
                           [this] {
                               Lista_laterale(QStringLiteral("CLASSI"), ED_CLASSE, QStringLiteral("CODICE"),
                                              QStringLiteral("DESC"), LB_D_CLASSE, QStringLiteral("Classi"), kClassi);
                           }),
          LB_D_CLASSE});
    Riga(QStringLiteral("Unità di misura"), {Testo(QStringLiteral("UNITA_MISU"), 2)});
    // Both halves are marked here because Uscita_campo acts on each: the first can clear the
    // supplier, the second looks it up.
    Sempre_controllato(AE_MMCC_UFORN);
    Sempre_controllato(AE_SSSS_UFORN);
}

// Keeps the three supplier controls together for the two callers: the load passes false, the exit
// of the second half passes true.
void TFM_GESGRU::Fornitore(bool apri_lista)
{
    Fornitore_laterale(AE_MMCC_UFORN, AE_SSSS_UFORN, LB_D_MCSS_UFORN, apri_lista);
}

// The result can be ignored, since Lista_fornitori updates the edits and the label itself.
void TFM_GESGRU::BTR_MCSSUFORNClick()
{
    Lista_fornitori(AE_MMCC_UFORN, AE_SSSS_UFORN, LB_D_MCSS_UFORN);
}

// The usual supplier from the suppliers' own list, positioned on the two
// halves typed.
bool TFM_GESGRU::Lista_fornitori(QLineEdit *mmcc, QLineEdit *ssss, ui::DescLabel *etichetta)
{
    // Without the side table nothing is touched, and the supplier already shown stays.
    Tabella *f = Tabella_laterale(QStringLiteral("FORNITOR"));
    if (!f)
        return false;
    bool scelto = false;
    try {
        // A setting of the table object, which stays in use after this call. It is therefore
        // switched off again both on the normal path and in the catch, or later seeks would run in
        // the wrong mode.
        f->SetSoftSeek(true);
        f->Refresh();
        f->SetOrder(1);
        // Each half becomes an integer set in four places, so 12 and 5 make one key of eight
        // characters. The fixed width is what keeps the halves apart: 1 and 23 cannot be mistaken
        // for 12 and 3.
        f->Seek(Numero_con_spazi(Stringa_in_intero(mmcc->text()), 4) +
                Numero_con_spazi(Stringa_in_intero(ssss->text()), 4));
        // A supplier that is not found, blank halves included, starts the list from its first row.
        if (!f->Found())
            f->GoTop();
        f->SetSoftSeek(false);
        // Eof is asked only after the list has been confirmed. A confirmation with no record under
        // it, as on an empty table, does not count as a choice.
        scelto = Apri_lista(*f, {.titolo = QStringLiteral("Fornitori"),
                                 .colonne = Colonne_conti(QStringLiteral("Fornitore"), 530)}) &&
                 !f->Eof();
        // The list worked on this same table object, so order 1 is set again for whoever uses the
        // table next.
        f->SetOrder(1);
    } catch (const TableError &e) {
        f->SetSoftSeek(false);
        Errore_tabella(*f, e);
        scelto = false;
    }
    // Reached on each outcome, an error included: a null table stands for "nothing chosen".
    // Otherwise the record meant is the one f is standing on, so nothing may move f after the list
    // closes.
    Mostra_conto_scelto(mmcc, ssss, etichetta, scelto ? f : nullptr, "MMCC", "SSSS", "RAG_SOC");
    return scelto;
}

// With the list flag false an unknown code opens nothing while records are browsed; the list title
// can therefore be left empty.
void TFM_GESGRU::Dopo_caricamento()
{
    Fornitore(false);
    Descrizione_laterale(QStringLiteral("TIPOSTMA"), ED_STATUS, 5, QStringLiteral("DESC"), LB_D_STATUS, false, {},
                         kStatus_gruppi);
    Descrizione_laterale(QStringLiteral("CLASSI"), ED_CLASSE, 10, QStringLiteral("DESC"), LB_D_CLASSE, false, {},
                         kClassi);
}

void TFM_GESGRU::Uscita_campo(QWidget *w)
{
    if (w == AE_MMCC_UFORN) {
        // An empty, zero or negative first half means no supplier, so the second half and the
        // description go too. With a positive number nothing happens until the second half is
        // left.
        if (Stringa_in_intero(AE_MMCC_UFORN->text()) <= 0) {
            AE_SSSS_UFORN->clear();
            LB_D_MCSS_UFORN->clear();
        }
    } else if (w == AE_SSSS_UFORN) {
        Fornitore(true);
    } else if (w == ED_STATUS) {
        // The same lookup as on loading, with the list now allowed, hence the title passed along.
        Descrizione_laterale(QStringLiteral("TIPOSTMA"), ED_STATUS, 5, QStringLiteral("DESC"), LB_D_STATUS, true,
                             QStringLiteral("Status"), kStatus_gruppi);
    } else if (w == ED_CLASSE) {
        Descrizione_laterale(QStringLiteral("CLASSI"), ED_CLASSE, 10, QStringLiteral("DESC"), LB_D_CLASSE, true,
                             QStringLiteral("Classi"), kClassi);
    }
}

// A false result stops the deletion. The code compared is the text in the edit at that moment,
// against the GRUPPO field of ARTICOLI.
bool TFM_GESGRU::Eliminazione_ammessa()
{
    // Articles naming the group would keep a code that no longer exists.
    return Uso_codice_consentito(QStringLiteral("ARTICOLI"), QStringLiteral("GRUPPO"), ED_CODICE->text(),
                                 QStringLiteral("ATTENZIONE !\n\nGruppo utilizzato negli articoli.\n\n"
                                                "Impossibile eliminarlo."));
}

} // namespace vorn
