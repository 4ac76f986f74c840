/*
 * Prints article labels for the customer documents picked by the selections. The SQL run fills the
 * list grid; opening a document makes Righe_dettaglio rebuild _ARTXBAR with one priced and checked
 * record per article row, and the detail grid edits quantity and price straight into those
 * records. eseguelastampa then reads _ARTXBAR back and either expands it into _BARLIS, one record
 * per label, for the report, or compiles the text template held in MM_STAMPA and writes it to the
 * printer port. m_fattura and the position of CLIENTI tie the print to the open document, so
 * Righe_dettaglio must have run before a print.
 */
#include "reports/riepiloghi/u_ssfatxbar.h"

#include "reports/comune/etichette_articoli.h"
#include "selezioni/lista_selezione.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/importi.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/ricerche.h"
#include "lib/scrittori/file_fisso.h"
#include "lib/scrittori/porta_testo.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/expr.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_hook.h"
#include "platform/ui/grid.h"
#include "platform/ui/message_flags.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vorn {

TFM_SSFATXBAR *FM_SSFATXBAR = nullptr;

namespace {

// The same restriction on the causals written twice, once as an xBase expression and once as SQL,
// because Cerca_causale is handed both. Change them together, or the result would depend on which
// form is applied. With a one-letter TIPO the $ operator, which tests for a substring, matches the
// IN list.
const QString kFiltroXbase =
    QStringLiteral("UPPER(TIPO) $ \"FARDHK\" .AND. UPPER(CLI_FOR)=\"C\" .AND. CONTA_DC>=1 .AND. CONTA_DC<=30");
const QString kFiltroSql = QStringLiteral("(UPPER(TIPO) IN ('F','A','R','D','H','K')) AND UPPER(CLI_FOR)='C' AND "
                                          "CONTA_DC>=1 AND CONTA_DC<=30");
// Text template of the labels sent to the port; the sheet labels use the .RTM report model named
// in the constructor instead.
const QString kModelloTesto = QStringLiteral("Documenti - Etichette.TXT");
// Background of the detail rows whose OKBAR is "N", which get no label.
const QColor kRifiutata(251, 213, 202);

// "" without a models area.
QString fileModelloTesto()
{
    const QString area = Sessione_corrente().Area_modelli;
    return area.trimmed().isEmpty() ? QString() : QDir(area).filePath(kModelloTesto);
}

} // namespace

// Tables of the form, kept open between one document and the next. The record positions carry
// meaning: CLIENTI rests on the customer of the open document, and ARTICOLI is moved to the
// article of the row being printed.
struct TFM_SSFATXBAR::Tabelle
{
    Tabella catalogo{QStringLiteral("TABM2")}, articoli{QStringLiteral("ARTICOLI")},
        causamag{QStringLiteral("CAUSAMAG")}, clienti{QStringLiteral("CLIENTI")}, fatmov{QStringLiteral("FATMOV")},
        fatture{QStringLiteral("FATTURE")}, listini{QStringLiteral("LISTINI")}, tab_mag{QStringLiteral("TAB_MAG")};
    // Work tables created by formShow: _ARTXBAR holds the rows of the open document, _BARLIS one
    // record for each place of the label sheet.
    Tabella artxbar{QStringLiteral("_ARTXBAR")}, barlis{QStringLiteral("_BARLIS")};
    bool cliente = false; // the invoice's customer is the current CLIENTI record
};

TFM_SSFATXBAR::TFM_SSFATXBAR(QWidget *owner)
    : Lista_griglie(owner,
                    {.nome = QStringLiteral("FM_SSFATXBAR"),
                     .titolo = QStringLiteral(" Documenti - Etichette articoli da fatture"),
                     .esegui = QStringLiteral("F10 - Visualizza")},
                    {.modello = QStringLiteral("Documenti - Etichette.RTM"),
                     .personale = false,
                     .excel = false,
                     .attesa = QStringLiteral(" Selezione Documenti in corso ..."),
                     .vuoto = QStringLiteral("ATTENZIONE ! Documenti inesistenti con le selezioni impostate."),
                     .errore_esclusivo = true,
                     .interno = &TFM_SSFATXBAR::Layout_interno},
                    {.genere = Genere::Pannello,
                     .raggruppa = QStringLiteral("i documenti"),
                     .senza_dettagli = QStringLiteral("ATTENZIONE ! Documento senza dettagli")}),
      m_t(std::make_unique<Tabelle>())
{
    TB_PRINT->setText(QStringLiteral(" Esegue la stampa"));
    // The print of this form is the labels' one.
    QObject::disconnect(TB_PRINT, &QToolButton::clicked, nullptr, nullptr);
    // Connected after the general disconnect above, which removes the receivers already attached
    // to the signal; in the opposite order this handler would be removed too.
    QObject::connect(TB_PRINT, &QToolButton::clicked, this, [this] {
        eseguelastampa();
        // The rows again from the first, on its quantity.
        ui::DataGrid *g = Dettaglio()->griglia;
        if (Dettaglio_davanti() && g->gridModel() && g->gridModel()->rowCount() > 0) {
            g->setCurrentIndex(g->gridModel()->index(0, Dettaglio()->Colonna(QStringLiteral("QTA"))));
            g->setFocus();
        }
    });
    TB_ETICHETTA = Comando_selezione("TB_ETICHETTA", QStringLiteral(" Imposta"),
                                     QStringLiteral("Modifica impostazione etichetta\r\nper stampanti termiche su "
                                                    "porta\r\nparallela."));
    TB_CONFETI = Comando_selezione("TB_CONFETI", QStringLiteral(" Conferma dati"), QStringLiteral("Conferma dati"));
    TB_EXITETI =
        Comando_selezione("TB_EXITETI", QStringLiteral(" Pagina selezioni"), QStringLiteral("Pagina selezioni"));
    QObject::connect(TB_ETICHETTA, &QToolButton::clicked, this, [this] { TB_ETICHETTAClick(); });
    QObject::connect(TB_CONFETI, &QToolButton::clicked, this, [this] { TB_CONFETIClick(); });
    QObject::connect(TB_EXITETI, &QToolButton::clicked, this, [this] { TB_EXITETIClick(); });

    // Six digits here agree with the 999999 that Istruzione uses as the upper bound when the final
    // number is empty.
    AE_NUMEROINI = Numero("AE_NUMEROINI", 6);
    AE_NUMEROFIN = Numero("AE_NUMEROFIN", 6);
    Riga(QStringLiteral("Numero iniziale"), {AE_NUMEROINI});
    Riga(QStringLiteral("Numero finale"), {AE_NUMEROFIN});
    ME_DATAINI = Data("ME_DATAINI");
    ME_DATAFIN = Data("ME_DATAFIN");
    Riga(QStringLiteral("Data iniziale"), {ME_DATAINI});
    Riga(QStringLiteral("Data finale"), {ME_DATAFIN});
    ED_SIGLA = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_SIGLA"), 3);
    Riga(QStringLiteral("Sigla"), {ED_SIGLA});
    AE_CODCAUSA = Numero("AE_CODCAUSA", 3);
    BTR_CAUSALE = new ui::LookupButton(dxTS_DATI, QStringLiteral("BTR_CAUSALE"));
    BTR_CAUSALE->setFocusPolicy(Qt::NoFocus);
    LB_D_CAUSALE = Descrizione("LB_D_CAUSALE");
    QObject::connect(BTR_CAUSALE, &QToolButton::clicked, this, [this] { BTR_CAUSALEClick(); });
    Riga(QStringLiteral("Causale"), {AE_CODCAUSA, BTR_CAUSALE, LB_D_CAUSALE});
    Campi_cliente(&m_t->clienti);
    // The code reads these combos by index and not by text, so the order of the entries is part of
    // the logic: adding or moving one means changing the tests on currentIndex too.
    auto combo = [this](const char *nome, const QStringList &voci) {
        auto *c = new ui::ComboBox(dxTS_DATI, QString::fromLatin1(nome));
        c->addItems(voci);
        return c;
    };
    // "Da Fattura" takes index 0, so the index of every other entry equals its price list number:
    // entry 8 is list 8.
    QStringList listini{QStringLiteral("Da Fattura")};
    for (int i = 1; i <= 30; ++i)
        listini << QString::number(i);
    CB_LISTINO = combo("CB_LISTINO", listini);
    Riga(QStringLiteral("Prezzo di listino"), {CB_LISTINO});
    CB_SCONTI = combo("CB_SCONTI", {QStringLiteral("Prezzo al netto degli sconti fattura e dettaglio"),
                                    QStringLiteral("Prezzo al netto degli sconti dettaglio"),
                                    QStringLiteral("Prezzo al netto degli sconti fattura"),
                                    QStringLiteral("Prezzo al netto degli sconti listino"), QStringLiteral("No")});
    Riga(QStringLiteral("Sconto prezzo"), {CB_SCONTI});
    AE_INCREMENTO = Numero("AE_INCREMENTO", 7);
    Riga(QStringLiteral("% Incremento prezzo"), {AE_INCREMENTO});
    // Righe_dettaglio gets the decimals as 2 minus the index: "2" gives 2, "1" gives 1 and
    // "Nessuno" gives 0.
    CB_DECIMALI = combo("CB_DECIMALI", {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("Nessuno")});
    Riga(QStringLiteral("Numero decimali"), {CB_DECIMALI});
    // The index is cast directly to Arrotondamento_etichetta, so the entries must keep the order
    // of that enumeration.
    CB_ARROTONDA = combo("CB_ARROTONDA",
                         {QStringLiteral("Matematico"), QStringLiteral("Per eccesso"), QStringLiteral("Per difetto")});
    Riga(QStringLiteral("Tipo arrotondamento"), {CB_ARROTONDA});
    // The first three entries follow the order of campi_codice in Righe_dettaglio. The fourth,
    // index 3, turns the check off: the rows are then accepted and editable without a bar code.
    CB_CODICE = combo("CB_CODICE", {QStringLiteral("da Codice a Barre"), QStringLiteral("da Codice Articolo"),
                                    QStringLiteral("da Codice Articolo Fornitore"), QStringLiteral("No")});
    Riga(QStringLiteral("Controllo codice a barre"), {CB_CODICE});
    AE_INIZIO = Numero("AE_INIZIO", 2);
    Riga(QStringLiteral("Etichetta iniziale"), {AE_INIZIO, Image4});
    // The caption opens the designer as the picture beside it does.
    for (QLabel *l : findChildren<QLabel *>())
        if (l->text() == u"Etichetta iniziale")
            ui::onDoubleClick(l, [this] { Image4DblClick(); });
    // Both the editor and the store of the port template: formShow loads it, the printing reads
    // its text, and an empty text means that the port is not offered. It stays hidden until
    // TB_ETICHETTAClick.
    MM_STAMPA = new QPlainTextEdit(dxTS_DATI);
    MM_STAMPA->setObjectName(QStringLiteral("MM_STAMPA"));
    MM_STAMPA->setLineWrapMode(QPlainTextEdit::NoWrap);
    MM_STAMPA->hide();

    const QString g = QStringLiteral("DBG_LIS");
    auto col = [](const QString &griglia, const char *campo, const char *titolo, char tipo, int larghezza,
                  const char *picture = "") {
        return Colonna_lista(griglia, campo, QString::fromUtf8(titolo), 0, tipo, larghezza,
                             QString::fromLatin1(picture));
    };
    std::vector<ui::GridColumn> lis{col(g, "NUMERO", "Numero", 'N', 60, "@ZE 999999"),
                                    col(g, "SIGLA", "Sigla", 'C', 40),
                                    col(g, "DATA", "Data", 'D', 80),
                                    col(g, "CODCAUSA", "Cs.", 'N', 35, "@ZE 999"),
                                    col(g, "DESCCAUSALE", "Descrizione Causale", 'C', 160),
                                    col(g, "MMCC", "MMCC", 'N', 45, "@ZE 9999"),
                                    col(g, "SSSS", "SSSS", 'N', 45, "@ZE 9999"),
                                    col(g, "RAG_SOC", "Cliente", 'C', 200),
                                    col(g, "TIMP", "Totale imponibile", 'N', 100, "@ZE 9.999.999.999,99"),
                                    col(g, "TIVA", "Totale IVA", 'N', 90, "@ZE 9.999.999.999,99"),
                                    col(g, "TGEN", "Totale Documento", 'N', 100, "@ZE 9.999.999.999,99"),
                                    col(g, "SCONTO1", "% Sconto 1", 'N', 60, "@ZE 99,99"),
                                    col(g, "SCONTO2", "% Sconto 2", 'N', 60, "@ZE 99,99"),
                                    col(g, "SCONTOPAG", "% Sconto Pag.", 'N', 60, "@ZE 99,99")};
    const QString d = QStringLiteral("DBG_DET");
    // Righe_dettaglio fills its values by position, so its list of fields must have the same order
    // as these columns.
    std::vector<ui::GridColumn> det{col(d, "ARTICOLO", "Articolo", 'C', 130),
                                    col(d, "DESC", "Descrizione", 'C', 220),
                                    col(d, "QTA", "Qtà", 'N', 60, "@ZE 999999"),
                                    col(d, "PREZZO", "Prezzo calcolato", 'N', 100, "@ZE 999.999.999,99"),
                                    col(d, "PREZZOSEL", "Prezzo selezionato", 'N', 100, "@ZE 999.999.999,99"),
                                    col(d, "CODICEBAR", "Codice a Barre", 'C', 130),
                                    col(d, "SCONTO1", "% Sconto 1 - Dett.", 'N', 60, "@ZE 99,99"),
                                    col(d, "SCONTO2", "% Sconto 2 - Dett.", 'N', 60, "@ZE 99,99"),
                                    col(d, "SCONTOL", "% Sconto List. - Dett.", 'N', 60, "@ZE 99,99"),
                                    col(d, "SCONTOF1", "% Sconto 1 - Fatt.", 'N', 60, "@ZE 99,99"),
                                    col(d, "SCONTOF2", "% Sconto 2 - Fatt.", 'N', 60, "@ZE 99,99"),
                                    col(d, "SCONTOFP", "% Sconto Pag. - Fatt.", 'N', 60, "@ZE 99,99"),
                                    col(d, "SCONTOAL", "% Sconto List. - Articolo", 'N', 60, "@ZE 99,99"),
                                    col(d, "OKBAR", "Check", 'C', 10)};
    for (ui::GridColumn &c : det) {
        // Quantity and price alone accept typing at column level; Riga_modificabile then decides
        // row by row.
        c.readOnly = c.field != u"QTA" && c.field != u"PREZZO";
        // The typing rules follow the work table's fields (N 6 and N 15,2).
        if (c.field == u"QTA")
            c.fieldWidth = 6;
        if (c.field == u"PREZZO") {
            c.fieldWidth = 15;
            c.decimals = 2;
        }
        // OKBAR is hidden but must stay among the columns, since the row colour, Riga_modificabile
        // and the warning in Apri_documento all read it from here.
        c.visible = c.field != u"OKBAR";
        // An invalid QColor leaves the row with its normal background.
        c.rowColor = [](const ui::GridRow &r) {
            return r.value(QStringLiteral("OKBAR")).toString() == u"N" ? kRifiutata : QColor();
        };
    }
    Imposta_griglie(std::make_unique<Lista_selezione>(Pagina_griglie(), g, std::move(lis),
                                                      std::vector<ui::GridBand>{{QStringLiteral(" Documenti")}}),
                    std::make_unique<Lista_selezione>(
                        Pagina_griglie(), d, std::move(det),
                        std::vector<ui::GridBand>{{QStringLiteral(" Dettaglio Fattura - [F9] Ritorna alla lista dei "
                                                                  "documenti  - [F8] = Stampa etichette")}}));
    // Only quantity and price are typed: refused rows stay as they are.
    Dettaglio()->Rendi_modificabile();
    // Typing in the two cells: figures, a sign at the start, the decimal
    // comma of the price, no more digits than the field holds.
    Dettaglio()->griglia->onEditorKey = [this](QChar &k) {
        // The filter blanks the character it refuses, and a null character tells the editor to
        // drop the key.
        Filtro_tasti_decimali(Dettaglio()->griglia, k);
        return !k.isNull();
    };
    // The three hooks form the path of an edit: onEditing lets the cell open, onValidate turns the
    // typed text into a number or refuses it, and writeBack stores it in the work table.
    ui::RowsetModel &righe = Dettaglio()->Righe();
    righe.onEditing = [this](int r, int) { return Riga_modificabile(r); };
    righe.onValidate = [this](int, int c, QVariant &v) {
        // A column other than QTA can only be PREZZO here, as the rest are read only. The text
        // becomes a number and no range is imposed on it.
        if (c != Dettaglio()->Colonna(QStringLiteral("QTA"))) {
            v = Stringa_in_numero(v.toString());
            return true;
        }
        const int q = Stringa_in_intero(v.toString());
        if (q < 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà minore o uguale a zero"));
            return false;
        }
        v = q;
        return true;
    };
    // The print reads _ARTXBAR and not the grid, so an edit counts only once it is stored here.
    // r.recno is the record number that Righe_dettaglio gave to the row, which holds because the
    // table is not rebuilt while the rows are shown.
    righe.writeBack = [this](const ui::RowsetModel::Row &r, int c, const QVariant &v) {
        Tabella &w = m_t->artxbar;
        try {
            w.Go(r.recno);
            w.ReplaceDouble(c == Dettaglio()->Colonna(QStringLiteral("QTA")) ? "QTA" : "PREZZO", v.toDouble());
            w.Commit();
        } catch (const TableError &e) {
            // The error is shown here and false reports to the model that the value was not
            // stored.
            Mostra_errore_tabella(e);
            return false;
        }
        return true;
    };
    resize(640, 560);
}

// Clears the global pointer only if it still refers to this form, so that destroying one instance
// does not cut off another one registered since.
TFM_SSFATXBAR::~TFM_SSFATXBAR()
{
    if (FM_SSFATXBAR == this)
        FM_SSFATXBAR = nullptr;
}

// Prepares the form in a fixed order: create the work files, open the tables, load the port
// template, reset the selections. A failure to create or open a table returns false before the
// fields are touched.
bool TFM_SSFATXBAR::formShow()
{
    Tabelle &t = *m_t;
    const QString area = Sessione_corrente().Area_comune_2;
    const QStringList sconti{"SCONTO1", "SCONTO2", "SCONTOL", "SCONTOF1", "SCONTOF2", "SCONTOFP", "SCONTOAL"};
    // Builds the structure of both work tables so that their common fields stay identical, which
    // the record copy in eseguelastampa relies on. With con_qta it describes _ARTXBAR, which adds
    // QTA and OKBAR; without it _BARLIS, where the quantity becomes repeated records and refused
    // rows do not arrive.
    auto campi = [&sconti](bool con_qta) {
        Nuova_tabella_lavoro n;
        n.nomi = QStringList{"ARTICOLO", "DESC", "CODICEBAR"};
        n.tipi = {'C', 'C', 'C'};
        n.larghezze = {20, 90, 20};
        if (con_qta) {
            n.nomi << "QTA";
            n.tipi.push_back('N');
            n.larghezze.push_back(6);
        }
        n.nomi << "PREZZO"
               << "PREZZOSEL"
               << "RECART";
        n.tipi.insert(n.tipi.end(), {'N', 'N', 'N'});
        n.larghezze.insert(n.larghezze.end(), {15, 15, 6});
        for (const QString &s : sconti) {
            n.nomi << s;
            n.tipi.push_back('N');
            n.larghezze.push_back(5);
        }
        if (con_qta) {
            n.nomi << "OKBAR";
            n.tipi.push_back('C');
            n.larghezze.push_back(1);
        }
        n.nomi << "DATAELA";
        n.tipi.push_back('C');
        n.larghezze.push_back(10);
        // The decimals follow from type, width and name: PREZZO and PREZZOSEL become N 15,2 and
        // the discounts N 5,2, which holds up to 99,99. QTA and RECART are six wide and would also
        // get two decimals, so they are excluded by name and remain whole numbers.
        for (size_t i = 0; i < n.tipi.size(); ++i)
            n.decimali.push_back(n.tipi[i] == 'N' && n.larghezze[i] >= 5 &&
                                         !n.nomi.at(qsizetype(i)).startsWith(u"QTA") &&
                                         n.nomi.at(qsizetype(i)) != u"RECART"
                                     ? 2
                                     : 0);
        return n;
    };
    Nuova_tabella_lavoro a = campi(true), b = campi(false);
    a.cartella = b.cartella = area;
    a.file = QStringLiteral("_ARTXBAR.DBF");
    b.file = QStringLiteral("_BARLIS.DBF");
    // The chain stops at the first failure, and the files are created before they are opened. The
    // work tables live in the shared area under fixed names.
    if (!Crea_tabella_lavoro(t.artxbar, a) || !Crea_tabella_lavoro(t.barlis, b) ||
        !Apri_archivi(false,
                      {&t.articoli, &t.causamag, &t.clienti, &Ditta(), &t.fatmov, &t.fatture, &t.listini, &t.tab_mag},
                      {}, t.catalogo, true) ||
        !Apri_tabella(t.artxbar, true) || !Apri_tabella(t.barlis, true))
        return false;
    // Must come before Azzera_variabili, which sets m_porta according to whether this text is
    // empty. Without a models area or a readable file the text stays empty and the labels go to
    // the sheet. Carriage returns are removed because eseguelastampa splits the text at the line
    // feeds; TB_CONFETIClick puts them back when saving.
    QFile f(fileModelloTesto());
    if (!f.fileName().isEmpty() && f.open(QIODevice::ReadOnly))
        MM_STAMPA->setPlainText(QString::fromLatin1(f.readAll()).remove(QLatin1Char('\r')));
    Azzera_variabili();
    return true;
}

// Back to the initial selections: the work tables are emptied, the number and date ranges are
// proposed from the first and last documents on file, and no document is left open.
void TFM_SSFATXBAR::Azzera_variabili()
{
    Lista_griglie::Azzera_variabili();
    Tabelle &t = *m_t;
    for (Tabella *w : {&t.artxbar, &t.barlis})
        if (w->IsOpen())
            w->Zap();
    Estremi(t.fatture, 1, "NUMERO", AE_NUMEROINI, AE_NUMEROFIN, true);
    // Order 3 is taken as the date order: its first and last records supply the two dates. With no
    // documents both fields stay empty.
    t.fatture.SetOrder(3);
    t.fatture.GoTop();
    ME_DATAINI->setDate(t.fatture.Eof() ? QDate() : t.fatture.GetDate("DATA"));
    t.fatture.GoBottom();
    ME_DATAFIN->setDate(t.fatture.Eof() ? QDate() : t.fatture.GetDate("DATA"));
    m_causale = 0;
    // -1 means that no document is open; the FATTURE placeholders then give an empty text.
    m_fattura = -1;
    // The port is possible only with a template present. Controlli turns this into the user's
    // choice.
    m_porta = !MM_STAMPA->toPlainText().isEmpty();
    TB_EXITETIClick();
    Mostra_comando(TB_PRINT, false);
    ME_DATAELAB->setDate(Oggi());
    ME_DATAELAB->setFocus();
}

void TFM_SSFATXBAR::Uscita_campo(QWidget *w, bool cambiato)
{
    // A causal typed by hand is searched directly first, and the list opens only if that finds
    // nothing. m_causale is the value that filters the query, so it changes only together with the
    // description.
    if (w == AE_CODCAUSA && cambiato) {
        const int n = Stringa_in_intero(AE_CODCAUSA->text());
        if (n == m_causale)
            return;
        // An empty field or a zero removes the filter on the causal.
        if (n <= 0) {
            LB_D_CAUSALE->setText(QString());
            m_causale = 0;
            return;
        }
        QString descrizione;
        const int trovata = Cerca_causale(n, descrizione, false, &m_t->causamag, kFiltroXbase, kFiltroSql, 300);
        if (trovata > 0) {
            m_causale = trovata;
            LB_D_CAUSALE->setText(descrizione);
        } else {
            BTR_CAUSALEClick();
        }
        return;
    }
    Lista_griglie::Uscita_campo(w, cambiato);
}

// Choice from the list, starting from the typed number. Leaving without a choice empties number,
// description and m_causale together, so the query never filters on a causal that the form does
// not show.
void TFM_SSFATXBAR::BTR_CAUSALEClick()
{
    QString descrizione;
    const int n = Cerca_causale(Stringa_in_intero(AE_CODCAUSA->text()), descrizione, true, &m_t->causamag, kFiltroXbase,
                                kFiltroSql, 300);
    if (n > 0) {
        m_causale = n;
        AE_CODCAUSA->setText(QString::number(n));
        LB_D_CAUSALE->setText(descrizione);
    } else {
        m_causale = 0;
        AE_CODCAUSA->clear();
        LB_D_CAUSALE->setText(QString());
        AE_CODCAUSA->setFocus();
    }
}

// Ranges are checked only when both ends are given, and equal ends are valid: from 15 to 15
// selects that number, while from 20 to 15 is refused.
bool TFM_SSFATXBAR::Controlli()
{
    const QDate da = ME_DATAINI->date(), a = ME_DATAFIN->date();
    if (da.isValid() && a.isValid() && da > a) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezione date errata."));
        ME_DATAINI->setFocus();
        return false;
    }
    const int n1 = Stringa_in_intero(AE_NUMEROINI->text()), n2 = Stringa_in_intero(AE_NUMEROFIN->text());
    if (n1 > 0 && n2 > 0 && n2 < n1) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezione numeri errata."));
        AE_NUMEROINI->setFocus();
        return false;
    }
    // Asked only while m_porta is true, with No as the default button. After a No the labels go to
    // the sheet and the question does not return until Azzera_variabili sets m_porta again.
    if (m_porta)
        m_porta = Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nSi vuole effettuare la stampa su porta parallela "
                                                 "diretta ?"),
                                  QStringLiteral(" Tipo di stampa "),
                                  ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) == Si;
    return true;
}

// Builds the query of the document list. The outer joins keep a document whose causal or customer
// is no longer on file, with those columns null. The conditions add their values to p as they are
// written, so p.Valori() is taken last, when text and values match.
void TFM_SSFATXBAR::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    sql = QStringLiteral("SELECT F.*,F.ROWID AS ROWID,C.[DESC] AS DESCCAUSALE,UPPER(K.RAG_SOC) AS RAG_SOC FROM "
                         "FATTURE F LEFT OUTER JOIN CAUSAMAG C ON (F.CODCAUSA=C.CODICE) LEFT OUTER JOIN CLIENTI K ON "
                         "(F.MMCC=K.MMCC AND F.SSSS=K.SSSS) ");
    Parametri_sql p;
    Condizioni_sql c(p);
    const int n1 = Stringa_in_intero(AE_NUMEROINI->text()), n2 = Stringa_in_intero(AE_NUMEROFIN->text());
    // Missing ends become 1 and 999999: with 100 as the initial number alone, the range is 100 to
    // 999999.
    c.Intervallo_interi(QStringLiteral("F.NUMERO"), n1 > 0 ? n1 : 1, n2 > 0 ? n2 : 999999);
    c.Intervallo_date(QStringLiteral("F.DATA"), ME_DATAINI->date(), ME_DATAFIN->date());
    c.Uguale_testo(QStringLiteral("F.SIGLA"), ED_SIGLA->text().trimmed(), true);
    // Credit notes and the kinds without goods to label never appear.
    c.Fissa(QStringLiteral("UPPER(F.TIPO_CAUSA) NOT IN ('N','Z','L')"));
    if (m_causale > 0)
        c.Uguale_intero(QStringLiteral("F.CODCAUSA"), m_causale);
    // The customer counts only when both halves of the account are given; half an account does not
    // restrict the list.
    if (Mmcc() > 0 && Ssss() > 0) {
        c.Uguale_intero(QStringLiteral("F.MMCC"), Mmcc());
        c.Uguale_intero(QStringLiteral("F.SSSS"), Ssss());
    }
    sql += c.Where() + QStringLiteral(" ORDER BY F.NUMERO,F.DATA");
    valori = p.Valori();
}

// The print works on an open document, so its button is hidden again when the list appears;
// Apri_documento shows it.
void TFM_SSFATXBAR::Esegui()
{
    Lista_griglie::Esegui();
    if (!Risultato())
        return;
    Mostra_comando(TB_PRINT, false);
}

// Tells whether the row accepts typing. With the bar code check off (index 3) every existing row
// does; otherwise the row must have passed the check and have a code, since a refused row prints
// no label whatever its quantity.
bool TFM_SSFATXBAR::Riga_modificabile(int riga) const
{
    const ui::RowsetModel &m = Dettaglio()->Righe();
    if (riga < 0 || riga >= int(m.rows().size()))
        return false;
    if (CB_CODICE->currentIndex() == 3)
        return true;
    const auto &v = m.row(riga).values;
    return v[size_t(Dettaglio()->Colonna(QStringLiteral("OKBAR")))].toString() == u"S" &&
           !v[size_t(Dettaglio()->Colonna(QStringLiteral("CODICEBAR")))].toString().trimmed().isEmpty();
}

// Opens the detail of the current document, then adds what belongs to the labels: the print
// button, the cursor on the quantity and the warning about refused rows. If the detail did not
// come to the front, nothing changes.
void TFM_SSFATXBAR::Apri_documento()
{
    DBG_LISDblClick();
    if (!Dettaglio_davanti())
        return;
    Mostra_comando(TB_PRINT, true);
    ui::DataGrid *g = Dettaglio()->griglia;
    if (g->gridModel() && g->gridModel()->rowCount() > 0)
        g->setCurrentIndex(g->gridModel()->index(0, Dettaglio()->Colonna(QStringLiteral("QTA"))));
    const QString tutti_buoni = QStringLiteral("S");
    for (const auto &r : Dettaglio()->Righe().rows())
        if (r.values[size_t(Dettaglio()->Colonna(QStringLiteral("OKBAR")))].toString() != tutti_buoni) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nLe righe evidenziate in rosso non verranno "
                                            "considerate\nperchè non hanno il Codice a Barre specificato oppure "
                                            "perchè\nla lunghezza dello stesso è errata"));
            // One warning covers all the refused rows, so the search ends at the first.
            break;
        }
}

// Rebuilds _ARTXBAR from the rows of the chosen document, then returns the grid rows read back
// from it. Each row passes in order through article lookup, price list, bar code check, discounts,
// increment and rounding. The selections are read now, so a change made to them afterwards needs
// the document opened again. A user stop or a table error returns no rows.
std::vector<ui::RowsetModel::Row> TFM_SSFATXBAR::Righe_dettaglio(const ui::RowsetModel::Row &riga)
{
    Tabelle &t = *m_t;
    Lista_selezione &l = *Lista();
    auto cella = [&l, &riga](const char *campo) { return riga.values[size_t(l.Colonna(QString::fromLatin1(campo)))]; };
    const int numero = cella("NUMERO").toInt(), causa = cella("CODCAUSA").toInt();
    const QDate data = cella("DATA").toDate();
    const int mmcc = cella("MMCC").toInt(), ssss = cella("SSSS").toInt();
    const double sf1 = cella("SCONTO1").toDouble(), sf2 = cella("SCONTO2").toDouble(),
                 sfp = cella("SCONTOPAG").toDouble();
    // A list row's number is its place in the run's rows, from 1.
    m_fattura = int(riga.recno) - 1;
    std::vector<ui::RowsetModel::Row> righe;
    try {
        t.clienti.Refresh();
        t.clienti.SetOrder(1);
        // The account is compared again after the Seek, so that CLIENTI is used only if it really
        // stands on this customer. The print relies on this flag and on the record staying where
        // it is.
        t.cliente = t.clienti.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) &&
                    t.clienti.GetLong("MMCC") == mmcc && t.clienti.GetLong("SSSS") == ssss;
        t.artxbar.Zap();
        t.tab_mag.Refresh();
        t.tab_mag.GoTop();
        // Required length of the bar code, from the first TAB_MAG record; 0, also used when the
        // table is empty, accepts any length.
        const int lunghezza = t.tab_mag.Eof() ? 0 : int(t.tab_mag.GetLong("BARRE_LUN"));
        for (Tabella *x : {&t.fatmov, &t.articoli, &t.listini}) {
            x->Refresh();
            x->SetOrder(1);
        }
        const int listino = CB_LISTINO->currentIndex(), sconti = CB_SCONTI->currentIndex();
        const int codice_da = CB_CODICE->currentIndex();
        const double incremento = Stringa_in_numero(AE_INCREMENTO->text());
        const int decimali = 2 - CB_DECIMALI->currentIndex();
        const auto arrotonda = static_cast<Arrotondamento_etichetta>(CB_ARROTONDA->currentIndex());
        Operazione_lunga op(Barra(), QStringLiteral(" Dettaglio documento "));
        // Number, date and causal in the layout of the FATMOV order 1 key. The Seek reaches the
        // first row of the document and the loop goes on while all three fields still match.
        const QString chiave =
            Numero_con_spazi(numero, 6) + data.toString(QStringLiteral("yyyyMMdd")) + Numero_con_spazi(causa, 3);
        Tabella &m = t.fatmov;
        for (m.Seek(chiave);
             !m.Eof() && m.GetLong("NUMERO") == numero && m.GetDate("DATA") == data && m.GetLong("CODCAUSA") == causa;
             m.Skip()) {
            if (op.abbandonato())
                return {};
            const QString articolo = m.GetTrimString("ARTICOLO").toUpper();
            // Skips rows that are not of type "A", rows without an article, and codes beginning
            // with one of the listed dot prefixes. The bars make the two characters match as a
            // whole: ".1XYZ" gives "|.1|", which is in the list, while ".7XYZ" gives "|.7|", which
            // is not.
            if (m.GetTrimString("TIPO").toUpper() != u"A" || articolo.isEmpty() ||
                QStringLiteral("|.1|.2|.3|.4|.5|.6|.9|")
                    .contains(QLatin1Char('|') + articolo.left(2).leftJustified(2) + QLatin1Char('|')))
                continue;
            // Starts from the price in the document, which stays when "Da Fattura" is chosen or
            // the article is not on file.
            double p = m.GetDouble("PREZZO"), scontoal = 0;
            const double s1 = m.GetDouble("SCONTO1"), s2 = m.GetDouble("SCONTO2"), sl = m.GetDouble("SCONTOLIST");
            QString codice;
            uint32_t recart = 0;
            // The code is compared again after the search, so a similar article does not lend its
            // price and bar code to this row. When the article is missing, codice stays empty and
            // recart stays 0, and the row is refused unless the check is off.
            if (Trova_articolo(articolo, t.articoli) > 0 && t.articoli.GetTrimString("CODICE").toUpper() == articolo) {
                static const char *const campi_codice[] = {"CODICEBAR", "CODICE", "COD_ART_FO"};
                if (codice_da < 3)
                    codice = t.articoli.GetTrimString(campi_codice[codice_da]).toUpper();
                recart = t.articoli.RecNo();
                // Lists 1 to 7 are fields of ARTICOLI, from 8 on they are fields of LISTINI.
                // Choosing 3 reads PREZZO_3 and SCONTOL_3 from the article, choosing 12 reads
                // PREZZO_12 and SCONTOL_12 from LISTINI.
                if (listino >= 1 && listino <= 7) {
                    p = t.articoli.GetDouble(QStringLiteral("PREZZO_%1").arg(listino).toLatin1().constData());
                    scontoal = t.articoli.GetDouble(QStringLiteral("SCONTOL_%1").arg(listino).toLatin1().constData());
                } else if (listino >= 8) {
                    // An article without its own LISTINI record gets price 0 and not the price of
                    // the document, and then goes through no discount.
                    const bool su_listino = t.listini.Seek(articolo.leftJustified(20)) &&
                                            t.listini.GetTrimString("CODICE").toUpper() == articolo;
                    p = su_listino
                            ? t.listini.GetDouble(QStringLiteral("PREZZO_%1").arg(listino).toLatin1().constData())
                            : 0;
                    scontoal =
                        su_listino
                            ? t.listini.GetDouble(QStringLiteral("SCONTOL_%1").arg(listino).toLatin1().constData())
                            : 0;
                }
            }
            // With a required length of 13, a code of 12 characters is refused: it is cleared and
            // the row marked "N". With length 0 only an empty code is refused. When the check is
            // off codice is always empty, so the test on codice_da is what keeps the row at "S".
            const bool rifiutato = codice.isEmpty() || (lunghezza > 0 && codice.size() != lunghezza);
            QString ok = QStringLiteral("S");
            if (rifiutato && codice_da != 3) {
                codice.clear();
                ok = QStringLiteral("N");
            }
            // Taken before discounts, increment and rounding, so the grid can show the starting
            // price beside the calculated one.
            const double selezionato = p;
            if (p != 0 && sconti != 4) {
                // Unit price after discounts, obtained as the amount of a row with quantity 1.
                // Choice 0 passes row and document discounts together, with modo 2; choice 1 the
                // row discounts only. Choice 2 puts the document discounts in the row's places,
                // and choice 3 passes just the discount of the chosen price list, which is 0 with
                // "Da Fattura".
                Parametri_importo_riga ir{
                    .modo = sconti == 0 ? 2 : 1, .articolo = articolo, .quantita = 1, .prezzo = p};
                if (sconti == 0 || sconti == 1) {
                    ir.sconto1 = s1;
                    ir.sconto2 = s2;
                    ir.sconto3 = sl;
                }
                if (sconti == 0) {
                    ir.sconto_doc1 = sf1;
                    ir.sconto_doc2 = sf2;
                    ir.sconto_doc3 = sfp;
                } else if (sconti == 2) {
                    ir.sconto1 = sf1;
                    ir.sconto2 = sf2;
                    ir.sconto3 = sfp;
                } else if (sconti == 3) {
                    ir.sconto1 = scontoal;
                }
                p = Importo_riga(ir);
            }
            // Works on the price already discounted and comes before the rounding, so the printed
            // price keeps the chosen number of decimals.
            if (incremento != 0)
                p += Calcola_percentuale(2, p, incremento);
            p = Arrotonda_etichetta(p, decimali, arrotonda);
            Tabella &w = t.artxbar;
            w.AppendBlank();
            w.ReplaceString("ARTICOLO", articolo);
            w.ReplaceString("DESC", m.GetTrimString("DESC"));
            w.ReplaceString("CODICEBAR", codice);
            // Labels are whole, so the fraction is dropped: 2,7 gives 2 labels, and 0,5 gives none
            // unless the user types a quantity.
            w.ReplaceDouble("QTA", std::trunc(m.GetDouble("QTA")));
            w.ReplaceDouble("PREZZO", p);
            w.ReplaceDouble("PREZZOSEL", selezionato);
            // Record number of the article, used by the print to reach it without a new search; 0
            // means not found.
            w.ReplaceDouble("RECART", recart);
            w.ReplaceDouble("SCONTO1", s1);
            w.ReplaceDouble("SCONTO2", s2);
            w.ReplaceDouble("SCONTOL", sl);
            w.ReplaceDouble("SCONTOF1", sf1);
            w.ReplaceDouble("SCONTOF2", sf2);
            w.ReplaceDouble("SCONTOFP", sfp);
            w.ReplaceDouble("SCONTOAL", scontoal);
            w.ReplaceString("OKBAR", ok);
            w.ReplaceString("DATAELA", ME_DATAELAB->text());
            w.Commit();
        }
        // The rows as the grid shows them, each bound to its record.
        for (t.artxbar.GoTop(); !t.artxbar.Eof(); t.artxbar.Skip()) {
            ui::RowsetModel::Row r{.recno = t.artxbar.RecNo(), .values = {}};
            for (const char *f : {"ARTICOLO", "DESC", "QTA", "PREZZO", "PREZZOSEL", "CODICEBAR", "SCONTO1", "SCONTO2",
                                  "SCONTOL", "SCONTOF1", "SCONTOF2", "SCONTOFP", "SCONTOAL", "OKBAR"}) {
                // Numbers are passed as numbers so that the column pictures can format them; the
                // other fields go as trimmed text.
                const int k = t.artxbar.FieldNum(f);
                r.values.push_back(t.artxbar.FieldType(k) == 'N' ? QVariant(t.artxbar.GetDouble(f))
                                                                 : QVariant(t.artxbar.GetTrimString(f)));
            }
            righe.push_back(std::move(r));
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return {};
    }
    return righe;
}

// Keys of the two grids, handled before the base class sees them. In the detail F8 prints and F9
// returns to the list, where the print button is hidden again.
bool TFM_SSFATXBAR::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    const bool invio = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (Lista() && w == Lista()->griglia && invio && !Dettaglio_davanti()) {
        Apri_documento();
        return true;
    }
    if (Dettaglio() && w == Dettaglio()->griglia) {
        if (e->key() == Qt::Key_F8) {
            eseguelastampa();
            return true;
        }
        if (e->key() == Qt::Key_F9) {
            DBG_DETBandClick();
            Mostra_comando(TB_PRINT, false);
            return true;
        }
        // Swallowed in the detail: F10 is the key that runs the selection, and rows are not added
        // by hand.
        if (e->key() == Qt::Key_F10 || e->key() == Qt::Key_Insert)
            return true;
        if (invio) {
            Invio_dettaglio();
            return true;
        }
        // Only a plain space with no edit open starts one; inside an editor the key goes on to the
        // base class.
        if (e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier && !Dettaglio()->griglia->recordEditing()) {
            Modifica_alla_fine();
            return true;
        }
    }
    return Lista_griglie::inputKeyDown(w, e);
}

// Moves the cursor on Enter by visible position, not by column index. In the initial order Qtà is
// position 2 and Prezzo position 3, so Enter goes from quantity to price and then to the quantity
// of the row below.
void TFM_SSFATXBAR::Invio_dettaglio()
{
    ui::DataGrid *g = Dettaglio()->griglia;
    const QModelIndex i = g->currentIndex();
    if (!i.isValid())
        return;
    // Through the first four columns, then Qtà of the next row (the last
    // row stays); moving stores an open edit.
    const std::vector<int> ordine = g->visibleColumnsInOrder();
    const auto p = std::find(ordine.begin(), ordine.end(), i.column());
    const qsizetype pos = p == ordine.end() ? -1 : p - ordine.begin();
    QModelIndex dopo;
    if (pos >= 0 && pos < 3 && pos + 1 < qsizetype(ordine.size())) {
        dopo = i.siblingAtColumn(ordine[size_t(pos + 1)]);
    } else if (pos == 3) {
        const QModelIndex sotto = g->indexBelow(i);
        dopo = (sotto.isValid() ? sotto : i).siblingAtColumn(Dettaglio()->Colonna(QStringLiteral("QTA")));
    }
    // Past the fourth column there is no destination; setting the same cell again is enough to
    // close an open edit and store it.
    if (dopo.isValid())
        g->setCurrentIndex(dopo);
    else if (g->recordEditing())
        g->setCurrentIndex(i); // stores the edit in place
}

// Opens the cell with the cursor after the existing text and nothing selected, so that typing adds
// to the value and does not replace it. Cells that Riga_modificabile refuses do not open.
void TFM_SSFATXBAR::Modifica_alla_fine()
{
    ui::DataGrid *g = Dettaglio()->griglia;
    const QModelIndex i = g->currentIndex();
    if (!i.isValid() || !(i.flags() & Qt::ItemIsEditable))
        return;
    g->edit(i);
    if (auto *e = qobject_cast<QLineEdit *>(g->indexWidget(i))) {
        e->deselect();
        e->end(false);
    }
}

// Prints the labels of the open document from _ARTXBAR. On the sheet way the loop only fills
// _BARLIS and the report follows at the end; on the port way each row is sent as soon as it is
// compiled. A stop halfway therefore prints nothing on the sheet, while the port has already
// received the earlier rows.
void TFM_SSFATXBAR::eseguelastampa()
{
    if (!Dettaglio_davanti())
        return;
    const QStringList modello = MM_STAMPA->toPlainText().split(QLatin1Char('\n'));
    const int inizio = Stringa_in_intero(AE_INIZIO->text());
    Tabelle &t = *m_t;
    int stampate = 0;
    bool fermato = false;
    Modello_etichetta me;
    if (m_porta) {
        // The template is read and its port checked before any row is touched, so a missing port
        // stops the print with nothing sent.
        me = Leggi_modello_etichetta(modello);
        if (me.porta.isEmpty()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nPorta di stampa non selezionata.\nLa prima riga del "
                                            "modello di etichetta deve contenere la porta\ndi stampa (Esempio: "
                                            "LPTx:)."));
            return;
        }
    }
    try {
        t.barlis.Zap();
        Operazione_lunga op(Barra(), QStringLiteral(" Stampa etichette "));
        const SqlRowSet &fattura = Righe();
        for (t.artxbar.GoTop(); !t.artxbar.Eof() && !fermato; t.artxbar.Skip()) {
            if (op.abbandonato()) {
                fermato = true;
                break;
            }
            Tabella &w = t.artxbar;
            const int qta = int(w.GetDouble("QTA"));
            // Refused rows and quantities of zero produce no label and do not count as printed.
            if (w.GetTrimString("OKBAR") != u"S" || qta <= 0)
                continue;
            const uint32_t recart = uint32_t(w.GetDouble("RECART"));
            // RECART is checked against the size of the table before moving to it; 0 marks an
            // article that was not found.
            const bool articolo = recart > 0 && recart <= t.articoli.RecCount();
            if (articolo)
                t.articoli.Go(recart);
            // Counts rows and not labels: it recognises the first row, before which the blank
            // places go, and tells at the end whether anything was printed.
            ++stampate;
            if (!m_porta) {
                // The sheet's first places left blank, before the first label only.
                if (stampate == 1)
                    for (int i = 0; i < inizio; ++i) {
                        t.barlis.AppendBlank();
                        t.barlis.Commit();
                    }
                // The quantity becomes repeated records: a row with quantity 3 gives three equal
                // records in _BARLIS, hence three labels.
                for (int i = 0; i < qta; ++i) {
                    t.barlis.AppendBlank();
                    Copia_record(t.barlis, w, false);
                    t.barlis.Commit();
                }
                continue;
            }
            // Gives the template the value of a field from one of the four sources. An unknown
            // source returns nullopt, which Compila_etichetta can tell from an empty value; a
            // known source with an unknown field gives an empty text. The port way compiles one
            // text per row, so the quantity enters it only where the template asks for QTA.
            auto valore = [&](const QString &fonte, const QString &campo) -> std::optional<QString> {
                const QByteArray f = campo.toLatin1();
                auto testo = [&f](Tabella &x) {
                    const int k = x.FieldNum(f.constData());
                    if (k < 0)
                        return QString();
                    // Numbers keep the decimals of their field, with a point: a PREZZO of 12.5
                    // becomes "12.50".
                    if (x.FieldType(k) == 'N')
                        return QString::number(x.GetDouble(f.constData()), 'f', x.FieldDecimals(k));
                    return x.GetString(f.constData());
                };
                if (fonte == u"_ARTXBAR") {
                    QString v = testo(w);
                    while (v.endsWith(QLatin1Char(' ')))
                        v.chop(1);
                    return v;
                }
                // Without the customer on file the text is empty, because CLIENTI would otherwise
                // give the data of whatever record it stands on.
                if (fonte == u"CLIENTI")
                    return t.cliente ? testo(t.clienti) : QString();
                if (fonte == u"ARTICOLI") {
                    QString v = articolo ? testo(t.articoli) : QString();
                    while (v.endsWith(QLatin1Char(' ')))
                        v.chop(1);
                    return v;
                }
                if (fonte == u"FATTURE") {
                    const int c = fattura.columnIndex(f.constData());
                    return m_fattura >= 0 && c >= 0 ? SqlRowSet::textOf(fattura.valueAt(m_fattura, c)) : QString();
                }
                return std::nullopt;
            };
            QString testo, errore;
            bool compilata = false;
            {
                // Esc between the placeholders asks under its own caption.
                Operazione_lunga dettaglio(Barra(), QStringLiteral(" Dettaglio documento "));
                compilata = Compila_etichetta(me.testo, valore, testo, errore,
                                              [&dettaglio] { return dettaglio.abbandonato(); });
            }
            // Compilation and writing share errore and stop the loop in the same way; if errore is
            // empty the print ends without a message.
            if (!compilata || !Scrivi_testo_porta(me.porta, Sessione_corrente().Area_comune_2,
                                                  Codifica_testo_fisso(testo, Codifica_fisso::Cp1252), errore)) {
                if (!errore.isEmpty())
                    Mostra_messaggio(errore);
                fermato = true;
            }
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        fermato = true;
    }
    // Takes the work table back to its first record, also after a stop or an error.
    t.artxbar.GoTop();
    if (fermato)
        return;
    if (stampate == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice da stampare inesistenti."));
        return;
    }
    if (!m_porta)
        Stampa_foglio(stampate);
}

// Prints _BARLIS with the report model. Customer and article are joined as extra pipelines so that
// a model can use their fields too; the customer is the same for the whole print, the article
// changes with each record.
void TFM_SSFATXBAR::Stampa_foglio(int)
{
    Tabelle &t = *m_t;
    if (!Carica_modello(true))
        return;
    // The blank places are records of _BARLIS.
    Report().layout().skipLabels = 0;
    std::unique_ptr<report::MemoryPipeline> righe = Righe_tabella_stampa(t.barlis, {});
    t.articoli.Refresh();
    std::unique_ptr<report::Pipeline> articoli = report::tablePipeline(QStringLiteral("PP_ARTICOLI"), t.articoli, true);
    std::unique_ptr<report::Pipeline> clienti = report::tablePipeline(QStringLiteral("PP_CLIENTI"), t.clienti, true);
    clienti->enabled = t.cliente;
    // Runs as the print moves along the rows and takes ARTICOLI to the article of the label. Blank
    // places have RECART 0, so the article pipeline is switched off there and does not repeat the
    // previous article.
    righe->traversal = [&t, a = articoli.get()](report::Pipeline &p) {
        const uint32_t rec = uint32_t(p.value(QStringLiteral("RECART")).n);
        a->enabled = rec > 0 && rec <= t.articoli.RecCount();
        if (a->enabled)
            t.articoli.Go(rec);
    };
    Report().attach(articoli.get());
    Report().attach(clienti.get());
    Stampa_lista(Report(), *righe, Ditta(), {{QStringLiteral("LBS_DATAELA"), ME_DATAELAB->text()}}, false);
    // The report outlives this method while the two pipelines are local, so they are detached
    // before being destroyed.
    Report().detach(articoli.get());
    Report().detach(clienti.get());
}

// Opens the template editor over the whole selections page. The command that runs the selection is
// hidden meanwhile, and the two commands of the editor take its place.
void TFM_SSFATXBAR::TB_ETICHETTAClick()
{
    MM_STAMPA->show();
    MM_STAMPA->raise();
    MM_STAMPA->setGeometry(dxTS_DATI->rect());
    MM_STAMPA->setFocus();
    Mostra_comando(TB_CONF, false);
    Mostra_comando(TB_ETICHETTA, false);
    Mostra_comando(TB_CONFETI, true);
    Mostra_comando(TB_EXITETI, true);
}

// Saves the template with CR LF line ends in code page 1252. The editor closes even if the saving
// fails, and its text stays in MM_STAMPA, so later prints in this session use it all the same.
void TFM_SSFATXBAR::TB_CONFETIClick()
{
    QString errore;
    const QByteArray testo = Codifica_testo_fisso(
        MM_STAMPA->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")), Codifica_fisso::Cp1252);
    const QString file = fileModelloTesto();
    if (file.isEmpty())
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE !\n\nArea modelli non impostata.\nModello di etichetta non salvato."));
    else if (!Scrivi_file_atomico(file, testo, errore))
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + errore);
    TB_EXITETIClick();
}

// Closes the template editor without restoring the previous text. Azzera_variabili calls it too,
// to bring the commands back to their initial state.
void TFM_SSFATXBAR::TB_EXITETIClick()
{
    MM_STAMPA->hide();
    // With a result present the selections page is not the current step, so its commands are not
    // shown again.
    if (!Risultato()) {
        Mostra_comando(TB_CONF, true);
        Mostra_comando(TB_ETICHETTA, true);
    }
    Mostra_comando(TB_CONFETI, false);
    Mostra_comando(TB_EXITETI, false);
    ME_DATAELAB->setFocus();
}

// Built-in model of the label sheet. The width left by the margins is 210 - 12.7 = 197.3 mm, or
// about 39.4 mm for each of the five columns, which holds the 37 mm elements placed at 1 mm. In
// height 297 - 12.7 = 284.3 mm takes 11 bands of 25.4 mm, so 55 labels a sheet. The PP_STAMPA
// fields must exist in _BARLIS.
QByteArray TFM_SSFATXBAR::Layout_interno()
{
    // Five labels across an A4 sheet: the code as EAN-13, the price, the description.
    return QByteArrayLiteral(R"X(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Documenti - Etichette" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="portrait" left="6.35" top="6.35" right="6.35" bottom="6.35" columns="5"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <pipeline name="PP_STAMPA" fields="ARTICOLO,DESC,CODICEBAR,PREZZO,PREZZOSEL,RECART,DATAELA"/>
 <band kind="detail" height="25.4">
  <barcode name="BC_CODICEBAR" x="1" y="1" w="37" h="11" pipeline="PP_STAMPA" field="CODICEBAR"/>
  <field name="DB_PREZZO" x="1" y="12.5" w="37" h="4.5" bold="1" align="right" pipeline="PP_STAMPA" field="PREZZO" format="€ #,0.00" blankWhenZero="1"/>
  <memo name="DB_DESC" x="1" y="17" w="37" h="7" size="7" stretch="1" pipeline="PP_STAMPA" field="DESC"/>
 </band>
</report>
)X");
}

} // namespace vorn
