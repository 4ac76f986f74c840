/*
 * Builds the edit form for packaging types, with a second page showing the balances each customer
 * has for the loaded type. The balances are copied from IMBCLI into a work table, _IMBGIC, which
 * adds the customer's name and feeds a read-only grid. formShow creates and opens that table
 * before attaching the grid; loading a record refills it, and clearing the form empties it and
 * hides the page. The deletion check scans the same work table, so it depends on the rows placed
 * there by the last load.
 */
#include "masterdata/articoli_mezzi/u_gesimb.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/work_grid.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>

namespace vorn {

TFM_GESIMB *FM_GESIMB = nullptr;

namespace {

Descrizione_scheda Descrizione_imballi()
{
    Descrizione_scheda d;
    d.senza_nome = QStringLiteral("ATTENZIONE ! Inserire la descrizione");
    d.nome_form = QStringLiteral("FM_GESIMB");
    d.titolo = QStringLiteral(" Gestione Imballi");
    d.tabella = QStringLiteral("IMBALLI");
    d.altre_tabelle = {QStringLiteral("CLIENTI"), QStringLiteral("IMBCLI"), QStringLiteral("TAB_IVA")};
    d.opzioni = QStringLiteral("EFKMRSU");
    d.larghezza_codice = 3;
    d.spazi_iniziali = false;
    // The field name IMBALLO has two meanings here: in IMBALLI it is the description, while in
    // IMBCLI it holds the packaging code that Dopo_caricamento compares.
    d.campo_descrizione = QStringLiteral("IMBALLO");
    d.bloccato = QStringLiteral(" Codice bloccato da altro utente");
    d.caricamento = QStringLiteral(" Caricamento dati in corso.");
    d.caricamento_pannello = QStringLiteral(" Attendere ...");
    d.vuoto = QStringLiteral("Attenzione ! Archivio Imballi vuoto.");
    d.duplicato = QStringLiteral("ATTENZIONE ! Codice Imballo già presente in archivio.");
    d.fuoco_duplicato = false;
    d.elimina = QStringLiteral("ATTENZIONE !\n\nEliminazione Imballo.  Confermi ?");
    d.titolo_elimina = QStringLiteral(" Imballi ");
    return d;
}

// This xBase expression and the SQL text below state the same conditions and must be changed
// together. Besides the tests on single fields, a row needs a code and at least one of ALIQUOTA or
// ESENZIONE: a row with only ESENZIONE filled passes that part, one with neither does not.
const QString kFiltro_vendite_imballi =
    QStringLiteral("(UPPER(ACC4)$\" V\").AND.UPPER(RIGA1)<>\"RIT.\".AND.UPPER(VENTILA)<>\"N\".AND.!EMPTY(CODICE).AND."
                   "(!EMPTY(ALIQUOTA).OR.!EMPTY(ESENZIONE)).AND.UPPER(ACC5)<>\"S\".AND.EMPTY(INDETRA)");
const QString kFiltro_vendite_sql_imballi = QStringLiteral(
    "(UPPER(ACC4)='V' OR (ACC4 IS NULL)) AND (UPPER(RIGA1)<>'RIT.') AND (UPPER(VENTILA)<>'N') AND (CODICE IS NOT "
    "NULL) AND ((ALIQUOTA IS NOT NULL) OR (ESENZIONE IS NOT NULL)) AND (UPPER(ACC5)<>'S') AND (INDETRA IS NULL)");

} // namespace

TFM_GESIMB::TFM_GESIMB(QWidget *owner)
    : TFM_ANAGRAFICA(owner, Descrizione_imballi()), m_gic(std::make_shared<Tabella>(QStringLiteral("_IMBGIC")))
{
    // Page order matters: this one is index 0 and the balances page is index 1, and the methods
    // below show, hide and select pages by those numbers.
    Pagina(QStringLiteral("Imballo"), QStringLiteral("TS_IMBALLO"));
    QLineEdit *codice = Testo(QStringLiteral("CODICE"), 3, true);
    QLineEdit *desc = Testo(QStringLiteral("IMBALLO"), 50);
    Imposta_codice(codice, desc);
    Riga(QStringLiteral("Codice"), {codice, BTR_CODICE});
    Riga(QStringLiteral("Descrizione"), {desc});
    Riga(QStringLiteral("Prezzo di vendita"), {Numero(QStringLiteral("PREZZO"), 2, 15)});
    Riga(QStringLiteral("Prezzo di acquisto"), {Numero(QStringLiteral("COSTO"), 2, 15)});
    Riga(QStringLiteral("Unità di misura"), {Testo(QStringLiteral("UM"), 2)});
    m_iva = Testo(QStringLiteral("ALIQUOTA"), 4, true);
    m_desc_iva = Etichetta(QStringLiteral("ALIQUOTA"));
    Riga(QStringLiteral("Codice IVA"),
         {m_iva,
          Pulsante_ricerca(QStringLiteral("BTR_ALIQUOTA"), QStringLiteral("Ricerca il codice iva"),
                           [this] {
                               Codice_iva_laterale(m_iva, m_desc_iva, kFiltro_vendite_imballi,
                                                   kFiltro_vendite_sql_imballi, true);
                           }),
          m_desc_iva});
    Riga(QStringLiteral(" NOTE   "), {Testo(QStringLiteral("NOTEA"), 80)});
    Riga(QString(), {Testo(QStringLiteral("NOTEB"), 80)});
    Riga(QString(), {Testo(QStringLiteral("NOTEC"), 80)});
    // Totals written by the packaging posting, shown only.
    m_giacenza = Intero(QStringLiteral("GIACENZA"), 10);
    m_giaini = Intero(QStringLiteral("GIAINI"), 10);
    for (QLineEdit *e : {m_giacenza, m_giaini}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    // Leaving both totals out of the form's write keeps a save from putting back the values read
    // at load time over newer ones.
    Campo(QStringLiteral("GIACENZA"))->scrivi = false;
    Campo(QStringLiteral("GIAINI"))->scrivi = false;
    Riga(QStringLiteral("Giacenza ATTUALE Clienti"), {m_giacenza});
    Riga(QStringLiteral("Giacenza Clienti Inizio Anno"), {m_giaini});

    Pagina(QStringLiteral("Giacenza Clienti"), QStringLiteral("TS_GIACENZE"));
    DBG_GIC = new ui::WorkGrid(this, QStringLiteral("DBG_GIC"));
    DBG_GIC->markField.clear();
    DBG_GIC->removable = false;
    // Builds one read-only column whose field name must exist in the work table. The formatter is
    // set only for quantities, so the account numbers and the name keep the grid's own display.
    auto colonna = [](const char *campo, const char *titolo, int larghezza, bool quantita) {
        ui::GridColumn c;
        c.name = QStringLiteral("DBG_GIC") + QString::fromLatin1(campo);
        c.field = QString::fromLatin1(campo);
        c.caption = QString::fromLatin1(titolo);
        c.width = larghezza;
        c.readOnly = true;
        if (quantita)
            c.getText = [](const QVariant &v) {
                return Formatta_picture(v.toDouble(), {.picture = QStringLiteral("@ZE 999999999")});
            };
        return c;
    };
    DBG_GIC->setColumns({colonna("MMCC", "mmcc", 50, false), colonna("SSSS", "ssss", 50, false),
                         colonna("DESCCLI", "ragione sociale", 300, false), colonna("GIACENZA", "giacenza", 90, true),
                         colonna("GIAINI", "inizio anno", 90, true)});
    Riga(QString(), {DBG_GIC});
    // The handler captures its own shared pointer rather than the form, so the table object is
    // still alive when it is closed.
    onClose([gic = m_gic] { gic->Close(); });
}

TFM_GESIMB::~TFM_GESIMB() = default;

bool TFM_GESIMB::formShow()
{
    if (!TFM_ANAGRAFICA::formShow())
        return false;
    // The work table takes its structure from IMBCLI plus DESCCLI, a character column of width 92.
    // The four lists run in parallel, so another column needs an entry in each. Opening is tried
    // only if creation succeeded, and a failure of either makes the form refuse to show.
    if (!Crea_tabella_lavoro_punta(*Tabella_laterale(QStringLiteral("IMBCLI")), *m_gic,
                                   {.cartella = Sessione_corrente().Area_comune_2,
                                    .file = QStringLiteral("_IMBGIC.DBF"),
                                    .nomi = {QStringLiteral("DESCCLI")},
                                    .tipi = {'C'},
                                    .larghezze = {92},
                                    .decimali = {0}}) ||
        !Apri_tabella(*m_gic, true, QStringLiteral("_IMBGIC")))
        return false;
    DBG_GIC->attachTable(m_gic.get());
    Azzera_variabili();
    return true;
}

int TFM_GESIMB::Ricerca_codice(bool con_lista)
{
    // A blank code ends the search with 0 unless the list was asked for, in which case the user
    // can pick without typing anything.
    if (!con_lista && Codice()->text().trimmed().isEmpty())
        return 0;
    Codice_cercato cercato{.codice = Codice()->text(), .lista = con_lista, .tabella = &Archivio()};
    return Cerca_imballo(cercato);
}

// Removes the previous type's balances so they cannot be seen, or counted by the deletion check,
// under another code. The IsOpen test allows a call before formShow has opened the work table.
void TFM_GESIMB::Dopo_azzeramento()
{
    try {
        if (m_gic->IsOpen())
            m_gic->Zap();
    } catch (const TableError &e) {
        Errore_tabella(*m_gic, e);
    }
    DBG_GIC->reload();
    if (Pagine_widget())
        Pagine_widget()->setTabVisible(1, false);
}

void TFM_GESIMB::Dopo_caricamento()
{
    Codice_cercato iva{.codice = m_iva->text(), .tabella = Tabella_laterale(QStringLiteral("TAB_IVA"))};
    if (!m_iva->text().trimmed().isEmpty() && Cerca_codice_iva(iva) > 0)
        m_desc_iva->setText(iva.descrizione);
    Tabella &saldi = *Tabella_laterale(QStringLiteral("IMBCLI"));
    Tabella &clienti = *Tabella_laterale(QStringLiteral("CLIENTI"));
    // Trimmed and upper-cased once, because the loop compares it with the IMBCLI code treated the
    // same way.
    const QString imballo = Codice()->text().trimmed().toUpper();
    try {
        m_gic->Zap();
        saldi.Refresh();
        saldi.SetOrder(2);
        // Soft seek stops on the next higher key when there is no exact match, so a type without
        // balances simply fails the loop's first test. The key is padded or cut to three
        // characters: "A" is sought as "A" and two spaces. The setting is switched off straight
        // after, and again in the handler in case the seek throws.
        saldi.SetSoftSeek(true);
        saldi.Seek(imballo.leftJustified(3, QLatin1Char(' '), true));
        saldi.SetSoftSeek(false);
        // Depends on order 2 keeping the rows of one code together, since the loop ends at the
        // first different code.
        while (!saldi.Eof() && saldi.GetTrimString("IMBALLO").toUpper() == imballo) {
            m_gic->AppendBlank();
            Copia_record(*m_gic, saldi);
            QString nome;
            clienti.SetOrder(1);
            // The customer key joins the two account numbers, each formatted to width 4. If no
            // customer is found the balance row is kept with an empty name, so its quantities
            // still show and still count against deletion.
            if (clienti.Seek(Numero_con_spazi(saldi.GetLong("MMCC"), 4) + Numero_con_spazi(saldi.GetLong("SSSS"), 4))) {
                // The two additional name parts are joined only when filled: ALFA, an empty part
                // and NORD give "ALFA NORD" with a single space.
                QStringList parti{clienti.GetTrimString("RAG_SOC")};
                for (const char *f : {"DE_AGG1", "DE_AGG2"})
                    if (!clienti.GetTrimString(f).isEmpty())
                        parti << clienti.GetTrimString(f);
                nome = parti.join(QLatin1Char(' '));
            }
            m_gic->Replace("DESCCLI", R_CHAR, nome);
            // Keeps the number of the IMBCLI record that the row was copied from.
            m_gic->Replace("PUNTA", R_LONG, double(saldi.RecNo()));
            m_gic->Commit();
            saldi.Skip(1);
        }
    } catch (const TableError &e) {
        saldi.SetSoftSeek(false);
        Errore_tabella(saldi, e);
    }
    // Runs after a table error too, so the grid shows whatever rows were copied before it. The
    // band above the columns carries the description of the loaded type.
    DBG_GIC->setBands({{Archivio().GetTrimString("IMBALLO")}});
    DBG_GIC->reload();
    DBG_GIC->goToRow(0);
    if (Pagine_widget())
        Pagine_widget()->setTabVisible(1, true);
}

void TFM_GESIMB::Uscita_campo(QWidget *w)
{
    if (w == m_iva)
        Codice_iva_laterale(m_iva, m_desc_iva, kFiltro_vendite_imballi, kFiltro_vendite_sql_imballi, false);
}

bool TFM_GESIMB::Controlli_salvataggio(bool nuovo)
{
    // Code and description are trimmed in the edits themselves before the base checks, so text
    // made only of spaces is checked as empty. The cast requires the first field to be a line
    // edit.
    Codice()->setText(Codice()->text().trimmed());
    auto *desc = static_cast<QLineEdit *>(Primo_campo());
    desc->setText(desc->text().trimmed());
    if (!TFM_ANAGRAFICA::Controlli_salvataggio(nuovo)) {
        // Brings the first page forward on refusal, since the user may be on the balances page,
        // where the code and description are not visible.
        Pagine_widget()->setCurrentIndex(0);
        return false;
    }
    return true;
}

bool TFM_GESIMB::Eliminazione_ammessa()
{
    // Customers still holding pieces of the type would keep balances of a
    // type that no longer exists.
    try {
        m_gic->GoTop();
        while (!m_gic->Eof()) {
            // Either quantity blocks the deletion, whatever its sign: a current balance of 0 with
            // 5 at the start of the year is still refused. With no rows the loop is skipped and
            // deletion is allowed.
            if (m_gic->GetDouble("GIACENZA") != 0 || m_gic->GetDouble("GIAINI") != 0) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImballo presente nelle giacenze dei clienti.\n\n"
                                                "Impossibile eliminarlo."));
                return false;
            }
            m_gic->Skip(1);
        }
    } catch (const TableError &e) {
        Errore_tabella(*m_gic, e);
        // A table error counts as a refusal, because the balances could not be checked to the end.
        return false;
    }
    return true;
}

// Enter on the last note line goes back to the code.
bool TFM_GESIMB::Tasto(QWidget *w, QKeyEvent *e)
{
    // The keypad modifier is masked out because Enter on the numeric keypad carries it. With
    // Shift, Ctrl or Alt held the key is not handled here.
    if ((e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) || (e->modifiers() & ~Qt::KeypadModifier) ||
        w->objectName() != QLatin1String("ED_NOTEC"))
        return false;
    // With the Tab reason a line edit selects its whole text on focus, so typing the next code
    // replaces the old one.
    Codice()->setFocus(Qt::TabFocusReason);
    return true;
}

} // namespace vorn
