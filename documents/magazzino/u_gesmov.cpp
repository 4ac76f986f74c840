/*
 * Runs the entry window for warehouse movements: it builds the header page, the line grid and the
 * info panels, checks what is typed, and hands the work to one Movimento_magazzino object that
 * holds the header, the totals and the line buffer. A causal taken by Dati_causale decides which
 * fields, columns and buttons are open; Puo_entrare_corpo then lets the user into the lines once
 * the typed codes match the applied ones. A cell passes through the grid hooks in turn: may it be
 * edited, is the text acceptable, what follows once it is written. Saving and totals start by
 * copying the fields into the header with Leggi_testata, while a stored movement comes back
 * through Carica_dati and Mostra_testata. Many methods read the buffer's current record, so each
 * call that may move it is followed by a Go back to the line.
 */
#include "documents/magazzino/u_gesmov.h"
#include "documents/comune/colonne_valori.h"
#include "documents/comune/doppio_clic.h"

#include "documents/comune/articoli_ordini_aperti.h"
#include "documents/comune/griglia_righe.h"
#include "documents/comune/pannello_riga.h"
#include "documents/comune/tasti_righe.h"
#include "documents/magazzino/gesmov_estensioni.h"
#include "documents/ordini/pagina_ordini.h"
#include "lib/anagrafiche/articoli_terminale.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/commenti.h"
#include "lib/anagrafiche/lavagna.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/anagrafiche/scheda_anagrafica.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/controlli/senza_zeri.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/mezzi.h"
#include "lib/documenti/carte_fedelta.h"
#include "lib/documenti/giacenze.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/controlli_personalizzati.h"
#include "lib/interfaccia/elenchi.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/finestre_condivise.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/interfaccia/riepilogo_totali.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "lib/liste/ricerche.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/magazzino/controlli_riga_movimento.h"
#include "lib/registrazioni/base/disponibilita.h"
#include "lib/registrazioni/base/file_cassa.h"
#include "lib/registrazioni/movimenti_magazzino.h"
#include "lib/registrazioni/officina_movimento.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "platform/ini/ini_file.h"
#include "platform/table/table_files.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_keys.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <optional>
#include <tuple>
#include <utility>

namespace vorn {

// Null until an instance is stored in it, so code that reaches the form through it has to test it
// first. The destructor hands it to Chiudi_istanza.
TFM_GESMOV *FM_GESMOV = nullptr;

namespace {

// A line given another kind or code starts again: every field blanked but
// its pick-up references, its stored line, its deleted mark and the fields
// named in altri.
void Svuota_riga(Tabella &b, uint32_t r, const QStringList &altri = {})
{
    // The list is built once and altri is added at each call. Riempi_riga adds TIPO and ARTICOLO,
    // which have just been written to the line; the check of a changed kind adds nothing, so the
    // old TIPO is blanked too and the new one is written afterwards.
    static const QStringList tenuti{QStringLiteral("RECOCFPRE"), QStringLiteral("RECARTPRE"),
                                    QStringLiteral("RECTELPRE"), QStringLiteral("DEPARTPRE"),
                                    QStringLiteral("TIPOPRE"),   QStringLiteral("PUNTA"),
                                    QStringLiteral("ELIMINATO")};
    Azzera_record_tranne(b, r, tenuti + altri);
}

// After a posting: the posted tables refreshed on their first record (they
// read through to the files, so this shows what a close and reopen would).
// The workshop tables stay open with the form: their readers refresh them.
void Riapri_archivi_movimento(Movimento_magazzino &m)
{
    // Tabella_presente may give null for a table this movement never asked for, and a table may be
    // closed. Both are passed over, so the list can name every table a posting may touch whatever
    // the causal was.
    for (const char *nome : {"ARTICOLI", "DEPOSITI", "MEZZI", "MEZZITEL", "MOVDET", "MOVMAG", "ORDCLI", "ORDMOVC",
                             "ORDFOR", "ORDMOVF", "TAB_MAG", "TOTFAT", "ARTLOT"})
        if (Tabella *t = m.Tabella_presente(QString::fromLatin1(nome)); t && t->IsOpen()) {
            t->Refresh();
            t->GoTop();
        }
}

} // namespace

// Builds every widget and hook once; the movement's tables are opened later by Apri_tabelle.
// CAMPADET and PIACON are created here but opened on demand: the first by Leggi_opzioni when
// campaigns are counted, the second by Informazioni_riga at the first line that has an account.
// The hooks capture this, so they must not outlive the form.
TFM_GESMOV::TFM_GESMOV(QWidget *owner)
    : DocumentForm(owner, QStringLiteral("FM_GESMOV"), QStringLiteral(" Gestione Movimenti")),
      m_campadet(std::make_unique<Tabella>(QStringLiteral("CAMPADET"))),
      m_piacon(std::make_unique<Tabella>(QStringLiteral("PIACON"))), m_telaio_riga(std::make_unique<Telaio_scelto>()),
      m_mov(std::make_unique<Movimento_magazzino>())
{
    Righe_da_tastiera = true;
    Righe_senza_barra = true;      // F10 of a retail movement saves from the lines
    Domanda_se_modificato = false; // without ATTESCMOV the movement is dropped at once
    PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(TS_DATI), QStringLiteral("Dati documento"));
    PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(TS_CORPO), QStringLiteral("Dettaglio documento"));
    Ordina_pulsanti({QStringLiteral("TB_EXIT"), QStringLiteral("TB_PULIZIA"), QStringLiteral("TB_PREV"),
                     QStringLiteral("TB_NEXT"), QStringLiteral("TB_CONF"), QStringLiteral("TB_TOTALE"),
                     QStringLiteral("TB_ELIMINA"), QStringLiteral("TB_ATTIVASTAMPA"),
                     QStringLiteral("TB_ATTIVASTAMPAMOV"), QStringLiteral("TB_PRELIEVO")});
    // The tool bar's own words for a movement.
    for (auto [b, testo, suggerimento] :
         {std::tuple{TB_EXIT, "", "Uscita"}, std::tuple{TB_PULIZIA, " F4 - Nuovo", "F4 - Pulizia video"},
          std::tuple{TB_PREV, "", "F5 - Movimento precedente"}, std::tuple{TB_NEXT, "", "F6 - Movimento successivo"},
          std::tuple{TB_CONF, " F10 - Salva", "F10 - Conferma il Movimento"},
          std::tuple{TB_TOTALE, "F8 - Totali", "F8 - Calcola il totale del Movimento"},
          std::tuple{TB_ELIMINA, " Elimina", "F3 - Elimina il Movimento"}}) {
        // An empty text leaves the caption the button already has and replaces the tip alone, as
        // for TB_EXIT, TB_PREV and TB_NEXT.
        if (*testo)
            b->setText(QString::fromUtf8(testo));
        b->setToolTip(QString::fromUtf8(suggerimento));
    }
    keys().bindKey(Qt::Key_F3, TB_ELIMINA); // its caption names no key
    auto *modulo = new QFormLayout;
    Pagina_dati()->addLayout(modulo);
    // The rows go to the titled frame begun last (cornice), else to the page.
    QFormLayout *righe = modulo;
    // The helpers below add their rows through this shared pointer, so the place of a field
    // depends on the last call made here. A null title goes back to the page's own layout; without
    // that call the fields after a group would land inside its frame.
    auto cornice = [&](const char *nome, const char *titolo) {
        righe = titolo ? Cornice_campi(modulo, TS_DATI, nome, titolo).second : modulo;
    };
    // The caption becomes the row's label, which the layout can give back later from the field.
    // The pointer to the target rows is captured by reference, so the field goes to the frame that
    // is open at the moment of the call.
    auto numero = [&](const char *nome, const char *titolo, int decimali = 0) {
        auto *e = new ui::AlignEdit(TS_DATI, QString::fromLatin1(nome));
        e->setNumDec(decimali);
        righe->addRow(QString::fromUtf8(titolo), e);
        return e;
    };
    auto data = [&](const char *nome, const char *titolo) {
        auto *e = new ui::DateEdit(TS_DATI, QString::fromLatin1(nome));
        righe->addRow(QString::fromUtf8(titolo), e);
        return e;
    };
    auto etichetta = [&](const char *nome) {
        auto *l = new QLabel(TS_DATI);
        l->setObjectName(QString::fromLatin1(nome));
        righe->addRow(QString(), l);
        return l;
    };
    // A lookup button on the line of its field.
    auto ricerca = [&](QWidget *campo, const char *nome, const char *suggerimento, auto clic,
                       const char *testo = "...") {
        auto *b = new QPushButton(QString::fromUtf8(testo), TS_DATI);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(QString::fromUtf8(suggerimento));
        // A button that takes no focus leaves the cursor in its field when clicked. The field is
        // therefore not left by the click, and its exit check does not run before the lookup
        // opens.
        b->setFocusPolicy(Qt::NoFocus);
        ui::placeBeside(campo, b);
        QObject::connect(b, &QPushButton::clicked, this, clic);
        return b;
    };
    AE_N_REGISTRA = numero("AE_N_REGISTRA", "numero");
    BTR_NUMERO = ricerca(AE_N_REGISTRA, "BTR_NUMERO", "Ricerca i Movimenti", [this] { BTR_NUMEROClick(); });
    ME_DATA_REG = data("ME_DATA_REG", "data");
    cornice("PN_CAUSALE", "CAUSALE");
    AE_CAUSALE = numero("AE_CAUSALE", "codice");
    BTR_CAUSALE = ricerca(AE_CAUSALE, "BTR_CAUSALE", "Ricerca la causale", [this] { BTR_CAUSALEClick(); });
    PN_D_CAUSALE = etichetta("PN_D_CAUSALE");
    cornice(nullptr, nullptr);
    PN_SECLIFOR = etichetta("PN_SECLIFOR");
    PN_SECLIFOR->setText(QStringLiteral("Cliente"));
    AE_MMCC = numero("AE_MMCC", "mmcc");
    AE_SSSS = numero("AE_SSSS", "ssss");
    ED_CLIFOR = new QLineEdit(TS_DATI);
    ED_CLIFOR->setObjectName(QStringLiteral("ED_CLIFOR"));
    ED_CLIFOR->setMaxLength(30);
    modulo->addRow(QStringLiteral("ragione sociale"), ED_CLIFOR);
    BTR_CLIENTE = ricerca(ED_CLIFOR, "BTR_CLIENTE", "Ricerca il Cliente o Fornitore", [this] { BTR_CLIENTEClick(); });
    BTR_INFOCLI = ricerca(
        AE_SSSS, "BTR_INFOCLI", "Visualizza le informazioni aggiuntive del Cliente o Fornitore",
        [this] { BTR_INFOCLIClick(); }, "Info");
    BTR_NEWCLI = ricerca(
        AE_SSSS, "BTR_NEWCLI", "Inserisce un nuovo Cliente o Fornitore", [this] { BTR_NEWMODCLIClick(true); }, "Nuovo");
    BTR_MODCLI = ricerca(
        AE_SSSS, "BTR_MODCLI", "Modifica i dati del Cliente o Fornitore", [this] { BTR_NEWMODCLIClick(false); },
        "Modifica");
    LB_D_CLIFOR = etichetta("LB_D_CLIFOR");
    LB_D_INDIRIZZO = etichetta("LB_D_INDIRIZZO");
    LB_D_TELEFONI = etichetta("LB_D_TELEFONI");
    CB_DEP_ENTRA = new ui::ComboBox(TS_DATI, QStringLiteral("CB_DEP_ENTRA"));
    modulo->addRow(QStringLiteral("DEPOSITO DI ENTRATA"), CB_DEP_ENTRA);
    CB_DEP_ESCE = new ui::ComboBox(TS_DATI, QStringLiteral("CB_DEP_ESCE"));
    modulo->addRow(QStringLiteral("DEPOSITO DI USCITA"), CB_DEP_ESCE);
    CB_LISTINO = new ui::ComboBox(TS_DATI, QStringLiteral("CB_LISTINO"));
    modulo->addRow(QStringLiteral("Listino"), CB_LISTINO);
    // The activated signal comes from the user's choice, not from setCurrentIndex. Code that moves
    // this combo, as Azzera_variabili and Dati_causale do, has to set testata.listino itself.
    QObject::connect(CB_LISTINO, &QComboBox::activated, this, [this] { CB_LISTINOChange(); });
    cornice("PN_DOCUMENTO", "DOCUMENTO");
    AE_N_DOCUMENT = numero("AE_N_DOCUMENT", "numero");
    ME_DATA_DOC = data("ME_DATA_DOC", "data");
    cornice("PN_ALTRODOC", "ALTRO DOCUMENTO");
    AE_NUMFAT = numero("AE_NUMFAT", "numero");
    ME_DATFAT = data("ME_DATFAT", "data");
    cornice(nullptr, nullptr);
    AE_CAMBIO = numero("AE_CAMBIO", "cambio valuta", 4);
    // Closed until a causal of type C opens it. The rate matters on loads alone: the cell check
    // multiplies typed prices and amounts by it.
    AE_CAMBIO->setEnabled(false);
    // One caption for the three discounts, side by side.
    auto *sconti = new QHBoxLayout;
    sconti->setContentsMargins(0, 0, 0, 0);
    modulo->addRow(QStringLiteral("% Sconto n° 1-2-3"), sconti);
    // Each pair carries the address of the member pointer, so the loop can both create the field
    // and store it in the form.
    for (auto [e, nome] : {std::pair{&AE_SCONTO1, "AE_SCONTO1"}, std::pair{&AE_SCONTO2, "AE_SCONTO2"},
                           std::pair{&AE_SCONTOPAG, "AE_SCONTOPAG"}}) {
        *e = new ui::AlignEdit(TS_DATI, QString::fromLatin1(nome));
        (*e)->setNumDec(2);
        sconti->addWidget(*e);
    }
    sconti->addStretch(1);
    AE_NCARD = numero("AE_NCARD", "n° card");
    BTR_NCARD = ricerca(AE_NCARD, "BTR_NCARD", "Ricerca la card del cliente", [this] { BTR_NCARDClick(); });
    // Card codes are up to 20 characters in CLICARD (15 stored on the movement).
    ED_CFIDELITY = new QLineEdit(TS_DATI);
    ED_CFIDELITY->setObjectName(QStringLiteral("ED_CFIDELITY"));
    ED_CFIDELITY->setMaxLength(20);
    modulo->addRow(QStringLiteral("card fidelity (F2)"), ED_CFIDELITY);
    AE_COMMESSA = numero("AE_COMMESSA", "n° Commessa");
    BTR_COMMESSA = ricerca(AE_COMMESSA, "BTR_COMMESSA", "Ricerca la commessa",
                           [this] { Dati_commessa_persona(AE_COMMESSA, true); });
    PN_D_COMMESSA = etichetta("PN_D_COMMESSA");
    AE_PAGAMENTO = numero("AE_PAGAMENTO", "Tipo pagamento");
    BTR_PAGAMENTO =
        ricerca(AE_PAGAMENTO, "BTR_PAGAMENTO", "Ricerca il tipo pagamento", [this] { BTR_PAGAMENTOClick(); });
    LB_D_PAGAMENTO = etichetta("LB_D_PAGAMENTO");
    AE_N_LAVOFFIC = numero("AE_N_LAVOFFIC", "n° Scheda");
    // The label was made by the form layout when the row was added, and is fetched here so that
    // Dati_causale can reword it for a job sheet or a coupon. The cast may give null, which is why
    // the pointer is tested there.
    PN_SCHEDA = qobject_cast<QLabel *>(modulo->labelForField(AE_N_LAVOFFIC));
    BTR_OFFICINA = ricerca(AE_N_LAVOFFIC, "BTR_OFFICINA", "Ricerca le schede officina o tagliandi",
                           [this] { BTR_OFFICINAClick(); });
    AE_CODPER = numero("AE_CODPER", "Personale");
    BTR_PERSONA =
        ricerca(AE_CODPER, "BTR_PERSONA", "Ricerca il personale", [this] { Dati_commessa_persona(AE_CODPER, true); });
    LB_D_PERSONA = etichetta("LB_D_PERSONA");
    cornice("PN_SCONTRINO", "Rif. Scontrino Fiscale");
    ED_SCO_N = new QLineEdit(TS_DATI);
    ED_SCO_N->setObjectName(QStringLiteral("ED_SCO_N"));
    ED_SCO_N->setMaxLength(8);
    righe->addRow(QStringLiteral("numero"), ED_SCO_N);
    ME_SCO_D = data("ME_SCO_D", "data");
    cornice(nullptr, nullptr);
    PN_D_TIPOPAGCAS = etichetta("PN_D_TIPOPAGCAS");
    // The header's input lengths (a number's decimals and comma count in them).
    for (auto [e, lunghezza] :
         {std::pair{AE_N_REGISTRA, 6}, std::pair{AE_CAUSALE, 3}, std::pair{AE_N_DOCUMENT, 6}, std::pair{AE_NUMFAT, 6},
          std::pair{AE_N_LAVOFFIC, 6}, std::pair{AE_CODPER, 6}, std::pair{AE_CAMBIO, 11}, std::pair{AE_COMMESSA, 7},
          std::pair{AE_MMCC, 4}, std::pair{AE_SSSS, 4}, std::pair{AE_NCARD, 3}, std::pair{AE_PAGAMENTO, 3},
          std::pair{AE_SCONTOPAG, 5}, std::pair{AE_SCONTO1, 5}, std::pair{AE_SCONTO2, 5}})
        e->setMaxLength(lunghezza);
    Crea_dettaglio(*modulo);

    DBG_MOV = new DocumentLineGrid(TS_CORPO, QStringLiteral("DBG_MOV"));
    // Wraps the grid's own column maker to settle two things in one place: free texts (DESC, NOTE,
    // NLOTTO) keep the case they are typed in, and each field is put under its band.
    const auto colonna = [g = DBG_MOV](auto... a) {
        ui::GridColumn c = g->Colonna(a...);
        const QString f = c.field;
        c.upperCase = c.upperCase && f != u"DESC" && f != u"NOTE" && f != u"NLOTTO";
        // The number is a position in the list given to setBands further down, so the two must
        // change together. SCONTO1 gets 2 and falls under the discounts title; a field not named
        // here, such as QTA or PREZZO, gets 1, the untitled band of the line.
        c.band = f == u"TIPO" || f == u"ARTICOLO"                                                              ? 0
                 : f == u"SCONTO1" || f == u"SCONTO2" || f == u"SCONTOLIST"                                    ? 2
                 : f == u"MMCC_MERCI" || f == u"SSSS_MERCI"                                                    ? 3
                 : f == u"NOTE" || f == u"SSSSCOMMES" || f == u"FATTURATA" || f == u"COLORE" || f == u"TAGLIA" ? 4
                 : f == u"NLOTTO"                                                                              ? 5
                                                                                                               : 1;
        return c;
    };
    // The value columns: the net pair, or the VAT-inclusive pair of a
    // retail causal (bold).
    auto importo_col = colonna("IMPORTO", "importo", 90, 'N', 2);
    importo_col.color = QColor(255, 255, 210);
    auto preiva_col = colonna("PREIVA", "prezzo ivato", 80, 'N', 2);
    // The VAT-inclusive pair starts hidden and the net pair shown. Dati_causale swaps the two
    // pairs at each causal, so exactly one price column and one amount column are meant to be seen
    // at a time.
    preiva_col.visible = false;
    auto impiva_col = colonna("IMPIVA", "importo ivato", 90, 'N', 2);
    impiva_col.visible = false;
    impiva_col.color = importo_col.color;
    QFont grassetto;
    grassetto.setBold(true);
    preiva_col.font = impiva_col.font = grassetto;
    // Both price columns carry the price-list button.
    auto prezzo_col = colonna("PREZZO", "prezzo", 80, 'N', 4);
    prezzo_col.onButton = preiva_col.onButton = [this] { Prezzo_da_listini(); };
    auto telaio_col = colonna("TELAIO", "telaio", 130);
    // Hidden until a causal whose kinds of line include M is applied.
    telaio_col.visible = false;
    auto tipo_col = colonna("TIPO", "T", 25);
    tipo_col.alignment = Qt::AlignCenter;
    auto commessa_col = colonna("SSSSCOMMES", "s/commessa", 60, 'N');
    // The number of characters also settles the decimals: QTA with 13 gets 3 decimals, while a
    // discount with 5 gets 2, so that 99,99 fills its field exactly.
    auto limitata = [&](const char *campo, const char *titolo, int larghezza, int caratteri) {
        auto c = colonna(campo, titolo, larghezza, 'N', caratteri > 5 ? 3 : 2);
        c.maxLength = caratteri;
        return c;
    };
    // Hidden columns the row colours read.
    auto nascosta = [&](const char *campo) {
        auto c = colonna(campo, "", 10, 'N');
        c.visible = false;
        c.readOnly = true;
        c.canHide = false;
        return c;
    };
    // Later code finds a column by the grid's name followed by the field's, as in DBG_MOVTELAIO. A
    // field renamed or dropped here has to be followed in Dati_causale, Apri_tabelle and
    // Riempi_riga, which look columns up by that name.
    DBG_MOV->setColumns({tipo_col,
                         colonna("ARTICOLO", "articolo", 160),
                         colonna("DESC", "descrizione", 282),
                         telaio_col,
                         colonna("UM", "um", 35),
                         colonna("IVA", "% iva", 50),
                         limitata("QTA", "quantità", 70, 13),
                         prezzo_col,
                         preiva_col,
                         importo_col,
                         impiva_col,
                         colonna("GARANZIA", "garanzia", 30),
                         limitata("SCONTO1", "1", 40, 5),
                         limitata("SCONTO2", "2", 40, 5),
                         limitata("SCONTOLIST", "listino", 45, 5),
                         colonna("MMCC_MERCI", "mmcc", 40, 'N'),
                         colonna("SSSS_MERCI", "ssss", 40, 'N'),
                         colonna("NOTE", "note", 200),
                         commessa_col,
                         colonna("FATTURATA", "fatturato", 30),
                         colonna("COLORE", "colore", 40, 'N'),
                         colonna("TAGLIA", "taglia", 40, 'N'),
                         colonna("NLOTTO", "numero", 70),
                         nascosta("PUNTA"),
                         nascosta("ELIMINATO"),
                         nascosta("ORDINE"),
                         nascosta("TIPOCODICE"),
                         nascosta("SELEZIONA")});
    // Row colours: selected, from an order, expenses and charges.
    DBG_MOV->rowColor = [](const std::function<QVariant(const QString &)> &valore) {
        // The first test that holds decides the colour. A selected line taken from an order is
        // therefore shown as selected, and a charge line taken from an order as an order line. A
        // line that meets none returns an invalid colour, which names no colour of its own.
        if (valore(QStringLiteral("SELEZIONA")).toDouble() == 1)
            return QColor(227, 240, 227);
        if (valore(QStringLiteral("ORDINE")).toDouble() > 0)
            return QColor(238, 238, 238);
        const QString codice = valore(QStringLiteral("ARTICOLO")).toString().trimmed();
        if (valore(QStringLiteral("TIPOCODICE")).toDouble() == 1 || codice.startsWith(QStringLiteral(".1")) ||
            codice.startsWith(QStringLiteral(".5")))
            return QColor(255, 232, 198);
        return QColor();
    };
    // Bands: the codes fixed at the left, the line, discounts, lot; a click
    // on the codes' band chooses how an article is searched.
    DBG_MOV->setBands({{QStringLiteral("Codici di Magazzino"), true, true},
                       {QString(), false, true},
                       {QStringLiteral("% Sconti"), false, true},
                       {QStringLiteral("Codice Merci"), false, true},
                       {QString(), false, true},
                       {QStringLiteral("LOTTO"), false, true}});
    // The other bands do nothing. The mode chosen here stays in m_modo_ricerca and is used by
    // Cerca_codice_riga at the next article looked up; codes already in the lines are not touched.
    DBG_MOV->onBandClick = [this](int banda) {
        if (banda != 0)
            return;
        // The code column says how its codes are searched, in the band's own words.
        m_modo_ricerca = DBG_MOV->Scegli_codice_ricerca(
            QStringLiteral("DBG_MOVARTICOLO"),
            {QStringLiteral("Articolo"), QStringLiteral("Articolo/Fornitore"), QStringLiteral("Articolo/Ean")});
    };
    Pagina_corpo()->addWidget(DBG_MOV, 1);
    auto *totali = new QHBoxLayout;
    for (auto [l, nome, titolo] : {std::tuple{&LB_D_TOTSUB, "LB_D_TOTSUB", "Totale merce"},
                                   std::tuple{&LB_D_TOTSCO, "LB_D_TOTSCO", "Importo Sconto"},
                                   std::tuple{&LB_D_TOTSPE, "LB_D_TOTSPE", "Totale spese"}}) {
        totali->addWidget(new QLabel(QString::fromLatin1(titolo), TS_CORPO));
        *l = new QLabel(TS_CORPO);
        (*l)->setObjectName(QString::fromLatin1(nome));
        totali->addWidget(*l);
    }
    PN_TOTVEN = new QLabel(TS_CORPO);
    PN_TOTVEN->setObjectName(QStringLiteral("PN_TOTVEN"));
    PN_D_TOTVEN = new QLabel(TS_CORPO);
    PN_D_TOTVEN->setObjectName(QStringLiteral("PN_D_TOTVEN"));
    totali->addWidget(PN_TOTVEN);
    totali->addWidget(PN_D_TOTVEN);
    Pagina_corpo()->addLayout(totali);
    auto *info = new QGridLayout;
    auto pannello = [&](QLabel *&l, const char *nome, int riga, int colonna) {
        l = new QLabel(TS_CORPO);
        l->setObjectName(QString::fromLatin1(nome));
        info->addWidget(l, riga, colonna);
    };
    pannello(LB_D_ELIMINATO, "LB_D_ELIMINATO", 0, 0);
    pannello(LB_D_DESCRIZIONE, "LB_D_DESCRIZIONE", 0, 1);
    pannello(LB_D_RIGA, "LB_D_RIGA", 0, 2);
    pannello(LB_D_ORDINE, "LB_D_ORDINE", 0, 3);
    // A captioned figure: its panel, caption and figure answer one click.
    std::vector<std::pair<QWidget *, std::function<void()>>> clic;
    // Builds the panel but connects nothing: each widget is queued with its action in clic and
    // made clickable in one loop once all panels exist. A null nome_cifra builds a panel without a
    // figure and leaves cifra untouched, as for the availability caption. Through creata the
    // caller gets the caption label back, which the deposit panels need because their caption
    // changes.
    auto riquadro = [&](QWidget *padre, const char *nome, const char *didascalia, const char *titolo, QLabel *&cifra,
                        const char *nome_cifra, std::function<void()> azione, QLabel **creata = nullptr) {
        auto *r = new QFrame(padre);
        r->setObjectName(QString::fromLatin1(nome));
        auto *h = new QHBoxLayout(r);
        h->setContentsMargins(2, 0, 2, 0);
        auto *d = new QLabel(QString::fromUtf8(titolo), r);
        d->setObjectName(QString::fromLatin1(didascalia));
        if (creata)
            *creata = d;
        h->addWidget(d);
        if (nome_cifra) {
            cifra = new QLabel(r);
            cifra->setObjectName(QString::fromLatin1(nome_cifra));
            h->addWidget(cifra);
            clic.emplace_back(cifra, azione);
        }
        clic.emplace_back(r, azione);
        clic.emplace_back(d, azione);
        return r;
    };
    info->addWidget(riquadro(TS_CORPO, "PN_GIATOT", "LB_GIATOT", "Giacenza", LB_D_GIATOT, "LB_D_GIATOT",
                             [this] { ARTSTAMOVClick(0); }),
                    1, 0);
    info->addWidget(riquadro(TS_CORPO, "Panel3", "Label6", "Impegnato", LB_D_IMPEGNATO, "LB_D_IMPEGNATO",
                             [this] { IMPARTClick(1); }),
                    1, 1);
    info->addWidget(
        riquadro(TS_CORPO, "Panel4", "Label18", "Ordinato", LB_D_ORDINATO, "LB_D_ORDINATO", [this] { IMPARTClick(2); }),
        1, 2);
    // Availability: its coloured panel opens the article's card, the rest
    // the card for the movement's party.
    auto *spese = new QFrame(TS_CORPO);
    spese->setObjectName(QStringLiteral("PN_SPESE"));
    auto *hs = new QHBoxLayout(spese);
    hs->setContentsMargins(0, 0, 0, 0);
    QLabel *nessuna = nullptr;
    hs->addWidget(
        riquadro(spese, "Panel28", "Label17", "Disponibilità", nessuna, nullptr, [this] { CLIARTSTAMOVClick(); }));
    PN_QTADIS = new QFrame(spese);
    PN_QTADIS->setObjectName(QStringLiteral("PN_QTADIS"));
    // Without this the frame would not paint its own background, and the colour that
    // Informazioni_riga puts in its palette to tell good availability from bad would not be seen.
    PN_QTADIS->setAutoFillBackground(true);
    auto *hd = new QHBoxLayout(PN_QTADIS);
    hd->setContentsMargins(2, 0, 2, 0);
    LB_D_QTADIS = new QLabel(PN_QTADIS);
    LB_D_QTADIS->setObjectName(QStringLiteral("LB_D_QTADIS"));
    hd->addWidget(LB_D_QTADIS);
    hs->addWidget(PN_QTADIS);
    clic.emplace_back(spese, [this] { CLIARTSTAMOVClick(); });
    clic.emplace_back(LB_D_QTADIS, [this] { CLIARTSTAMOVClick(); });
    clic.emplace_back(PN_QTADIS, [this] { ARTSTAMOVClick(0); });
    info->addWidget(spese, 1, 3);
    pannello(LB_D_SCONTI, "LB_D_SCONTI", 2, 0);
    pannello(LB_D_SCONTOMEDIO, "LB_D_SCONTOMEDIO", 2, 1);
    pannello(LB_D_PREIVA, "LB_D_PREIVA", 2, 2);
    pannello(LB_D_UBICAZIONE, "LB_D_UBICAZIONE", 2, 3);
    {
        // The quantity total: its panel, caption and figure, double-clicked,
        // switch the stock check.
        auto *r = new QFrame(TS_CORPO);
        r->setObjectName(QStringLiteral("PN_VTOTQTA"));
        auto *h = new QHBoxLayout(r);
        h->setContentsMargins(2, 0, 2, 0);
        auto *d = new QLabel(QStringLiteral("Totale qtà"), r);
        d->setObjectName(QStringLiteral("LB_VTOTQTA"));
        LB_D_VTOTQTA = new QLabel(r);
        LB_D_VTOTQTA->setObjectName(QStringLiteral("LB_D_VTOTQTA"));
        h->addWidget(d);
        h->addWidget(LB_D_VTOTQTA);
        // Caption and figure let the mouse through to the frame beneath, so a single event filter
        // on the frame catches a double click wherever it falls.
        d->setAttribute(Qt::WA_TransparentForMouseEvents);
        LB_D_VTOTQTA->setAttribute(Qt::WA_TransparentForMouseEvents);
        r->installEventFilter(new Doppio_clic(r, [this] { PN_QTADblClick(); }));
        info->addWidget(r, 3, 0);
    }
    pannello(LB_D_UBICAZIO_2, "LB_D_UBICAZIO_2", 3, 1);
    pannello(LB_D_CLASCONTI, "LB_D_CLASCONTI", 3, 2);
    pannello(LB_D_FATTURATA, "LB_D_FATTURATA", 3, 3);
    info->addWidget(
        riquadro(TS_CORPO, "Panel27", "Label14", "Campagne", LB_D_QTACAM, "LB_D_QTACAM", [this] { IMPARTClick(3); }), 1,
        4);
    pannello(LB_D_MERCI, "LB_D_MERCI", 5, 0);
    pannello(LB_D_NOTE, "LB_D_NOTE", 5, 1);
    // A deposit's stock: its caption names the deposit (and keeps its number).
    pannello(PN_GIADEP, "PN_GIADEP", 3, 4);
    // The panels are tied to a position, not to a deposit. The deposit number sits in the
    // caption's property and is read when the click comes, because Didascalie_depositi shares the
    // panels out again when the movement's deposit changes. The index i is captured by value, so
    // each panel keeps its own.
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i + 1);
        info->addWidget(riquadro(
                            TS_CORPO, ("PN_GIAATT_" + n).c_str(), ("LB_GIAATT_" + n).c_str(), "", LB_D_GIAATT[i],
                            ("LB_D_GIAATT_" + n).c_str(),
                            [this, i] { ARTSTAMOVClick(LB_GIAATT[i]->property("deposito").toInt()); }, &LB_GIAATT[i]),
                        4, i);
    }
    Pagina_corpo()->addLayout(info);
    // The figures open the summaries and the article's card.
    const auto cliccabile = [](QWidget *l, std::function<void()> azione) {
        l->setCursor(Qt::PointingHandCursor);
        Al_clic(l, std::move(azione));
    };
    for (auto &[w, azione] : clic)
        cliccabile(w, std::move(azione));
    // The pick-up buttons of the lines page.
    auto *prelievi = new QHBoxLayout;
    // All five start hidden. Dati_causale shows those that suit the causal, and Informazioni_riga
    // shows TB_TELAIO when the current line is a vehicle with its frame.
    for (auto [b, nome, testo, suggerimento] :
         {std::tuple{&TB_ORDINI, "TB_ORDINI", " F5 - Ordini", "F5 - Preleva ordini"},
          std::tuple{&TB_OFFERTE, "TB_OFFERTE", " F12 - Preventivi", "F12 - Preleva Preventivi"},
          std::tuple{&TB_DDT, "TB_DDT", " Preleva i DDT", "Preleva il DDT per il Carico della Fattura Differita"},
          std::tuple{&TB_TELAIO, "TB_TELAIO", " F7 - Dati del Telaio", "F7 - Modifica i dati del Telaio"},
          std::tuple{&TB_ARTINORD, "TB_ARTINORD", " Articoli in ordine",
                     "Seleziona tutti gli articoli in ordine con qtà residua"}}) {
        *b = new QPushButton(QString::fromUtf8(testo), TS_CORPO);
        (*b)->setObjectName(QString::fromLatin1(nome));
        (*b)->setToolTip(QString::fromUtf8(suggerimento));
        (*b)->setFocusPolicy(Qt::NoFocus);
        (*b)->setVisible(false);
        prelievi->addWidget(*b);
    }
    prelievi->addStretch(1);
    PN_TERMINALE = new QPushButton(Didascalia_terminale(), TS_CORPO);
    PN_TERMINALE->setObjectName(QStringLiteral("PN_TERMINALE"));
    PN_TERMINALE->setToolTip(QStringLiteral("Seleziona il Terminale per l'import dei dati da file"));
    PN_TERMINALE->setFocusPolicy(Qt::NoFocus);
    QObject::connect(PN_TERMINALE, &QPushButton::clicked, this, [this] { PN_TERMINALEClick(); });
    prelievi->addWidget(PN_TERMINALE);
    Pagina_corpo()->addLayout(prelievi);
    QObject::connect(TB_ORDINI, &QPushButton::clicked, this, [this] { TB_ORDINIClick(); });
    Crea_pulsanti_stampa();
    QObject::connect(TB_OFFERTE, &QPushButton::clicked, this, [this] { TB_OFFERTEClick(); });
    QObject::connect(TB_DDT, &QPushButton::clicked, this, [this] { TB_DDTClick(); });
    Crea_pagina_ordini();
    Crea_pagina_ddt();
    Crea_pagina_articoli_ordine();
    Crea_pagina_telaio();
    DBG_MOV->onRecordChanged = [this](uint32_t r) { Informazioni_riga(r); };

    // The kind has to be in the new line before its code is typed, because Cerca_codice_riga
    // chooses the archive to search by TIPO.
    DBG_MOV->newRow = [this](Table &t) { t.ReplaceString("TIPO", m_mov->causale.tipo_riga); };
    // The running totals are kept by difference: this takes the line's amount out while the line
    // still holds its old values, and Rimetti puts the new amount in. A line going from 100 to 80
    // costs the totals 100 and then gives them 80. One without the other would leave the totals
    // wrong for the rest of the movement.
    DBG_MOV->Togli = [this](uint32_t r) {
        m_mov->Buffer().Go(r);
        m_mov->Importo_dettaglio('-');
    };
    DBG_MOV->Rimetti = [this](uint32_t r) {
        m_mov->Buffer().Go(r);
        m_mov->Importo_dettaglio('+');
        // The line as written, with the totals.
        Informazioni_riga(r);
    };
    // Judges the text of a cell before it is written. It may rewrite testo, and what it leaves
    // there is what goes into the line; false refuses the entry. Each named field returns from its
    // own branch, and the numeric ones fall through to the checks at the bottom.
    DBG_MOV->Controlla = [this](uint32_t r, const QString &campo, QString &testo) {
        Movimento_magazzino &m = *m_mov;
        if (campo == u"TIPO") {
            // An unknown kind gets the causal's default (with a word unless empty).
            Controlla_tipo_riga(testo, m.causale.tipi_riga, m.causale.tipo_riga);
            Tabella &b = m.Buffer();
            // Just a line already in the buffer can have something to lose, so r is tested first
            // and the record made current before its TIPO is read. Typing A over A changes
            // nothing, while typing M over A blanks the line, since its article would mean nothing
            // among vehicles.
            if (r >= 1 && r <= b.RecCount() && (b.Go(r), testo != b.GetTrimString("TIPO").toUpper()))
                Svuota_riga(b, r);
            return true;
        }
        if (campo == u"ARTICOLO") {
            // A price read from a bar code belongs to that one entry. It is dropped at each new
            // code, so that a refused or later code cannot inherit it.
            m_prezzo_codice = 0;
            Tabella &b = m.Buffer();
            // What the line held is noted now, because Riempi_riga runs after the new code has
            // replaced the old one and could no longer tell. It blanks the line if there was a
            // code before.
            m_riga_esistente = r >= 1 && r <= b.RecCount();
            m_codice_precedente = m_riga_esistente ? (b.Go(r), b.GetTrimString("ARTICOLO").toUpper()) : QString();
            if (!Codice_riga_digitato(testo))
                return false;
            // Transport, text and packing lines, and on a customer's
            // movement the ".2" charges; any other code is looked up.
            const QString speciale = Codice_riga_speciale(testo);
            if (speciale == u".1" || speciale == u".3" || speciale == u".5" ||
                (speciale == u".2" && m.causale.cli_for == u"C"))
                return true;
            const QString tipo = m.Buffer().GetTrimString("TIPO").toUpper();
            // A counter-sale bar code with the price names its article.
            QString articolo;
            double prezzo = 0;
            // The price cannot be put in the line yet, since the code itself has not been written.
            // It waits in m_prezzo_codice until Riempi_riga fills the line, and the text becomes
            // the plain article code.
            if (tipo != u"M" && tipo != u"V" && m.Codice_con_prezzo(testo, articolo, prezzo)) {
                testo = articolo;
                m_prezzo_codice = prezzo;
                return true;
            }
            // The 1 searches in code order; the description cell calls the same method with 2. An
            // empty answer means nothing was chosen, and the cell is refused.
            const QString codice = Cerca_codice_riga(r, testo, 1);
            if (codice.isEmpty())
                return false;
            testo = codice;
            return true;
        }
        if (campo == u"DESC")
            return Controlla_descrizione(r, testo);
        if (campo == u"TELAIO" || campo == u"UM" || campo == u"IVA")
            return Controlla_telaio_unita_iva(r, campo, testo);
        if (campo == u"NOTE" || campo == u"NLOTTO") {
            testo = testo.trimmed();
            return true;
        }
        if (campo == u"FATTURATA") {
            testo = testo.trimmed().toUpper() == u"S" ? QStringLiteral("S") : QString();
            return true;
        }
        if (campo == u"SSSSCOMMES") {
            // The found number starts at 0 and is written back whatever the search answers, so
            // this cell is never refused: an unknown sub-job simply becomes what the search left
            // in trovata.
            QString descrizione;
            int trovata = 0;
            Cerca_sottocommessa(Stringa_in_intero(testo.trimmed()), descrizione, trovata, false, nullptr);
            testo = QString::number(trovata);
            return true;
        }
        if (campo == u"SSSS_MERCI")
            return Controlla_conto_riga(m.Buffer(), testo);
        // A colour or size may be typed as an item of the list, so the text is first turned into
        // the item's number, which is what the check takes and the line stores. MMCC_MERCI is a
        // number already and goes straight to the check.
        if (campo == u"COLORE" || campo == u"TAGLIA" || campo == u"MMCC_MERCI") {
            if (campo != u"MMCC_MERCI")
                testo = QString::number(Numero_voce_colore_taglia(testo));
            return Controlla_colonna_valori(m.Buffer(), campo, Stringa_in_numero(testo), {});
        }
        if (campo == u"GARANZIA") {
            testo = testo.trimmed().toUpper();
            // A wrong letter is reported and emptied, yet the cell is accepted: the line is left
            // without warranty and the cursor is not held.
            if (!testo.isEmpty() && testo != u"S") {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice errato. Digitare S per attivare la garanzia."));
                testo.clear();
            }
            return true;
        }
        // A load priced in a foreign currency: the typed value times the
        // rate (an amount before its check, a price after it).
        const double cambio = m.causale.tipo == u"C" ? AE_CAMBIO->value() : 0.0;
        // With a rate of 1,25 a typed 10 becomes 12,5000, rounded to four decimals and written
        // back with a decimal comma like typed text. The rate is 0 for every causal that is not a
        // load, and then, or when the value is 0, the text stays as typed.
        const auto in_euro = [cambio, &testo] {
            const double v = Stringa_in_numero(testo);
            if (cambio > 0 && v != 0)
                testo = QString::number(Arrotonda(4, v * cambio), 'f', 4).replace(u'.', u',');
        };
        if (campo == u"IMPORTO" || campo == u"IMPIVA")
            in_euro();
        // This check sees an amount already turned into euro but a price still in the currency it
        // was typed in, because the two conversions stand on either side of it.
        if (!m.Controlla_valore(campo, Stringa_in_numero(testo)))
            return false;
        if (campo == u"PREZZO" || campo == u"PREIVA")
            in_euro();
        // An article's quantity against its availability (the stock-check switch decides).
        if (campo == u"QTA" && m.Buffer().GetTrimString("TIPO").toUpper() == u"A" &&
            m.Buffer().GetInteger("RECART") > 0) {
            // A causal's code is its record number in CAUSAMAG, so no search is needed. The sign
            // read from GIACENZA tells the availability check which way the stock moves.
            Tabella &causali = m.Tabella_di(QStringLiteral("CAUSAMAG"));
            causali.Go(uint32_t(m.causale.codice));
            const uint32_t recart = uint32_t(m.Buffer().GetInteger("RECART"));
            Tabella &articoli = m.Tabella_di(QStringLiteral("ARTICOLI"));
            // The deposit checked is the one the goods leave when the causal has one, otherwise
            // the one they enter. With both combos closed it is whatever index the entry combo
            // shows. Campagne() may be null, which means campaign quantities are not to be
            // counted.
            Parametri_disponibilita p{.record_articolo = recart,
                                      .segno = causali.GetTrimString("GIACENZA"),
                                      .tipo_documento = m.causale.tipo,
                                      .quantita = Stringa_in_numero(testo),
                                      .data = Data_testo(ME_DATA_REG->date()),
                                      .controllo = Controllo_giacenza,
                                      .campadet = Campagne(),
                                      .deposito = CB_DEP_ESCE->isEnabled() ? CB_DEP_ESCE->currentIndex()
                                                                           : CB_DEP_ENTRA->currentIndex(),
                                      .depositi = &m.Tabella_di(QStringLiteral("DEPOSITI"))};
            const bool ok = Controllo_disponibilita(articoli, m.Tabella_di(QStringLiteral("TAB_MAG")), p);
            // The article table goes back to the line's article, so that the steps after this one
            // find it current whatever records the check has visited.
            articoli.Go(recart);
            if (!ok)
                return false;
        }
        return true;
    };
    // Follows a cell that has just been written. The order counts: a new code fills the line
    // first, then a price or an amount is set, and the line's amount is worked out last from what
    // those steps left.
    DBG_MOV->Dopo_scrittura = [this](uint32_t r, const QString &campo) {
        Movimento_magazzino &m = *m_mov;
        m.Buffer().Go(r);
        // Controlla_descrizione can leave further comment texts waiting. They are appended here
        // and not there because the line's own description has to be in the buffer first.
        if (campo == u"DESC" && !m_testi_commento.isEmpty())
            Accoda_commenti();
        if (campo == u"ARTICOLO")
            Riempi_riga(r);
        if (campo == u"TELAIO" || campo == u"UM" || campo == u"IVA")
            Scrivi_telaio_unita_iva(campo);
        // A changed VAT rate is handled like a price entry with the net price as the base, so the
        // VAT-inclusive price follows the new rate. The flag is true just for PREIVA and tells
        // which of the two prices was typed.
        if (campo == u"PREZZO" || campo == u"PREIVA" || campo == u"IVA")
            m.Imposta_prezzo(m.Buffer().GetDouble(campo == u"PREIVA" ? "PREIVA" : "PREZZO"), campo == u"PREIVA");
        if (campo == u"IMPORTO" || campo == u"IMPIVA")
            m.Imposta_importo(m.Buffer().GetDouble(campo == u"IMPIVA" ? "IMPIVA" : "IMPORTO"), campo == u"IMPIVA");
        m.Calcola_importo_riga();
        // The test on the start of the name takes in SCONTO1, SCONTO2 and SCONTOLIST. A discount
        // can bring the price under its minimum as well as the price itself can.
        if (campo == u"PREZZO" || campo == u"PREIVA" || campo.startsWith(u"SCONTO"))
            m.Avviso_prezzo_minimo();
    };
    // Cella_modificabile takes no line number and reads the current record, so the record asked
    // about must be made current first.
    DBG_MOV->canEdit = [this](uint32_t r, const QString &campo) {
        Tabella &b = m_mov->Buffer();
        b.Go(r);
        return Cella_modificabile(campo);
    };

    Prepara_griglia();
    ME_DATA_REG->setToolTip(QStringLiteral("Data del Movimento"));
    // The movement object has no window of its own; it asks its questions and reports its progress
    // through hooks like these. They refer to the form, which owns the object, so they last as
    // long as it needs them.
    m_mov->controlli_personalizzati = [this] {
        return Controlli_personalizzati(this, QStringLiteral("M_GESMOV"), QStringLiteral("CONTROLLI"));
    };
    m_mov->avanzamento = [this](uint32_t n, uint32_t totale) {
        SB_INFO->setPanelText(1,
                              QStringLiteral(" Attendere ... ") + QString::number(n) + u'\\' + QString::number(totale));
        // Lets the window repaint while holding back keys and clicks, so the progress text appears
        // but the user cannot change the movement halfway through the work.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

TFM_GESMOV::~TFM_GESMOV()
{
    Chiudi_istanza(FM_GESMOV);
}

bool TFM_GESMOV::Salva_dalle_righe() const
{
    return m_mov->Vendita_dettaglio();
}

// Returns true when the key has been dealt with and false to let the grid have it. The function
// keys and the Ctrl keys wait until no cell editor is open, so that they cannot act on a line with
// a half-typed cell.
bool TFM_GESMOV::Tasto_righe(QKeyEvent *e)
{
    Movimento_magazzino &m = *m_mov;
    Tabella &b = m.Buffer();
    const bool ctrl = e->modifiers() == Qt::ControlModifier;
    const bool riposo = !DBG_MOV->editorOpen();
    if (e->key() == Qt::Key_Insert && e->modifiers() != Qt::NoModifier)
        return true; // never a row in the middle; Insert alone appends one
    if (e->key() == Qt::Key_Down && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
        return Giu_ultima_riga();
    if (Tasti_articolo(e))
        return true;
    // F4: a new movement, after the exit question.
    if (e->key() == Qt::Key_F4 && e->modifiers() == Qt::NoModifier && riposo) {
        // The key counts as handled even when the user answers no, so F4 never goes on to the
        // grid.
        if (TB_TASTI->isEnabled() && Ok_Pulizia())
            Azzera_variabili(true);
        return true;
    }
    // F9: back to the header, on the job.
    if (e->key() == Qt::Key_F9 && e->modifiers() == Qt::NoModifier && riposo) {
        if (Vai_al_corpo(false))
            AE_COMMESSA->setFocus();
        return true;
    }
    // F2: the card code of a customer or retail movement not yet posted to the accounts.
    if (e->key() == Qt::Key_F2 && e->modifiers() == Qt::NoModifier && riposo) {
        if ((m.causale.cli_for == u"C" || m.Vendita_dettaglio()) && !m.Contabilizzato()) {
            // Remembers that the card was asked for from the lines. Dati_cfidelity reads the mark
            // when the field is left and takes the user back to the lines instead of on to the
            // partner codes.
            m_cfidelity_da_griglia = true;
            Vai_al_corpo(false);
            ED_CFIDELITY->setFocus();
        }
        return true;
    }
    // These imports come before the test on the number of lines because they add lines, and so
    // must work on an empty movement. The other Ctrl keys act on existing lines and need at least
    // one.
    if (ctrl && riposo && m.Aperto() && (e->key() == Qt::Key_I || e->key() == Qt::Key_W || e->key() == Qt::Key_F)) {
        Importa_righe(e->key());
        return true;
    }
    if (!ctrl || !riposo || !m.Aperto() || b.RecCount() == 0)
        return false;
    Tasti_righe_documento t;
    t.griglia = DBG_MOV;
    t.buffer = &b;
    t.stato = SB_INFO;
    t.tipo_lavagna = m.causale.tipo;
    return Tasto_ctrl_righe(e->key(), t);
}

// Tells whether a field of the buffer's current record may be edited, going from the general bars
// to those of a kind of line. Each test that says no ends the matter, so a later rule can close a
// cell but cannot open one that an earlier rule closed.
bool TFM_GESMOV::Cella_modificabile(const QString &campo) const
{
    Movimento_magazzino &m = *m_mov;
    Tabella &b = m.Buffer();
    // The warranty is closed but on loads, unloads and retail movements.
    if (campo == u"GARANZIA" && (m.causale.tipo.size() != 1 || !QStringLiteral("SVCJ").contains(m.causale.tipo)))
        return false;
    // A line marked as deleted is closed in every field.
    if (b.GetInteger("ELIMINATO") == 1)
        return false;
    const bool vendita = m.Vendita_dettaglio();
    // The price and amount fields that count are the ones the user sees: the VAT-inclusive pair on
    // a retail movement, the net pair elsewhere. The rules below speak of these names, so one rule
    // serves both.
    const QString prezzo = vendita ? QStringLiteral("PREIVA") : QStringLiteral("PREZZO");
    const QString importoMovimento = vendita ? QStringLiteral("IMPIVA") : QStringLiteral("IMPORTO");
    const auto tra = [&](std::initializer_list<const char *> campi) {
        for (const char *c : campi)
            if (campo == QLatin1String(c))
                return true;
        return false;
    };
    const bool prezzo_o_importo = campo == prezzo || campo == importoMovimento;
    // A line picked from an order keeps what the order said: kind, code, description, unit and
    // amount are closed, while quantity, price, discounts, VAT, account and lot stay open to the
    // later rules. The frame opens just where DETTANEW is above 0.
    if (b.GetInteger("ORDINE") > 0 &&
        !(tra({"IVA", "QTA", "SCONTO1", "SCONTO2", "SCONTOLIST", "MMCC_MERCI", "SSSS_MERCI", "NLOTTO"}) ||
          campo == prezzo || (campo == u"TELAIO" && b.GetInteger("DETTANEW") > 0)))
        return false;
    const QString tipo = b.GetTrimString("TIPO").toUpper();
    const QString codice = b.GetTrimString("ARTICOLO");
    // Past the first three columns the line must already have a kind, and a code or a description.
    // Otherwise a quantity or a price could be entered on a line that stands for nothing.
    const bool dopo_desc = !tra({"TIPO", "ARTICOLO", "DESC"});
    if (dopo_desc && (tipo.isEmpty() || (codice.isEmpty() && b.GetTrimString("DESC").isEmpty())))
        return false;
    if (campo == u"TELAIO" && tipo != u"M")
        return false;
    const QString um = b.GetTrimString("UM").toUpper();
    // With one of these units, or under warranty, the line's amount is not the user's to type. The
    // flag closes the amount cell in the branches below and leaves the price and the quantity to
    // their own rules.
    const bool senza_valore =
        um == u"SM" || um == u"OM" || um == u"IM" || b.GetTrimString("GARANZIA").toUpper() == u"S";
    const QString speciale = Codice_riga_speciale(codice);
    // Lines .1 and .5 are plain sums: quantity, unit, price and discounts are closed, and the
    // amount is typed directly.
    if (speciale == u".1" || speciale == u".5")
        return !(tra({"TELAIO", "UM", "QTA", "GARANZIA", "SCONTO1", "SCONTO2", "SCONTOLIST", "SSSSCOMMES", "COLORE",
                      "TAGLIA", "NLOTTO"}) ||
                 campo == prezzo);
    if (speciale == u".2")
        return !(tra({"TELAIO", "COLORE", "TAGLIA"}) || (campo == importoMovimento && senza_valore));
    // A .3 line is text: kind, code and description are open and nothing after them.
    if (speciale == u".3")
        return !dopo_desc;
    // A special code without a rule of its own, which includes .2 only when handled above, is open
    // in every field and does not reach the rules by kind.
    if (!speciale.isEmpty())
        return true;
    if (tipo == u"A") {
        // The NOVALORI setting of the user closes the value fields on unloads and retail
        // movements. The length of the type is tested too because contains() would also accept an
        // empty type, which is found in any string.
        const bool valori_chiusi =
            m_novalori && QStringLiteral("SVJ").contains(m.causale.tipo) && m.causale.tipo.size() == 1;
        if (valori_chiusi && (tra({"PREZZO", "IMPORTO", "PREIVA", "IMPIVA", "SCONTO1", "SCONTO2", "SCONTOLIST",
                                   "GARANZIA", "UM", "IVA"})))
            return false;
        // When the warehouse setting MODPREZZI is N, price and amount are closed on the same types
        // of movement, but the discounts stay open, unlike under NOVALORI.
        if (!m_modprezzi && m.causale.tipo.size() == 1 && QStringLiteral("SVJ").contains(m.causale.tipo) &&
            prezzo_o_importo)
            return false;
        return !(campo == importoMovimento && senza_valore);
    }
    if (tipo == u"M") {
        // Until the code has been tied to a vehicle record there is nothing for the later columns
        // to describe, so they stay closed.
        if (dopo_desc && b.GetInteger("RECART") <= 0)
            return false;
        if (tra({"GARANZIA", "SSSSCOMMES", "FATTURATA", "COLORE", "TAGLIA", "NLOTTO"}))
            return false;
        if (campo == importoMovimento && senza_valore)
            return false;
        // Once a vehicle line carries a frame its quantity can no longer be typed; without a frame
        // it can.
        return !(campo == u"QTA" && !b.GetTrimString("TELAIO").isEmpty());
    }
    if (tipo == u"V") {
        // For a free code two numbers decide. TIPOCODICE 1 with TIPOINP 1 is a sum, with quantity
        // and price closed; TIPOCODICE 1 otherwise also opens unit, quantity and price but keeps
        // discounts and lot closed; TIPOCODICE 0 has its discounts open as well. Any other value
        // ends at the open answer below.
        const int tipocodice = b.GetInteger("TIPOCODICE"), tipoinp = b.GetInteger("TIPOINP");
        if (tipocodice == 1 && tipoinp == 1)
            return !(tra({"TELAIO", "UM", "QTA", "GARANZIA", "SCONTO1", "SCONTO2", "SCONTOLIST", "SSSSCOMMES", "COLORE",
                          "TAGLIA", "NLOTTO"}) ||
                     campo == prezzo);
        if (tipocodice == 1)
            return !tra(
                {"TELAIO", "GARANZIA", "SCONTO1", "SCONTO2", "SCONTOLIST", "SSSSCOMMES", "COLORE", "TAGLIA", "NLOTTO"});
        if (tipocodice == 0)
            return !tra({"TELAIO", "GARANZIA", "SSSSCOMMES", "COLORE", "TAGLIA", "NLOTTO"});
    }
    return true;
}

// Gathers the settings from the first record of TAB_MAG, from the ATTIVA section that holds for
// everyone, and from the section named after the user's code. Later methods read the members
// filled here, so a change in the files is seen when this runs again.
void TFM_GESMOV::Leggi_opzioni()
{
    Tabella &mag = m_mov->Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.Go(1);
    Domanda_sempre = Domanda_uscita(mag, u'S');
    m_modo_ricerca = DBG_MOV->Codice_ricerca_iniziale(mag.Eof() ? 1 : Campo_intero(mag, "CAR_CODI"),
                                                      QStringLiteral("DBG_MOVARTICOLO"), Didascalie_codice_articolo());

    const QString file = File_opzioni("M_GESMOV.ini", "Movimenti.ini", true);
    IniFile ini;
    // A missing or unreadable file is replaced by an empty one, so every reading below gives its
    // default and the form still opens.
    if (file.isEmpty() || !ini.load(file.toStdString()))
        ini = IniFile();
    const QString attiva = QStringLiteral("ATTIVA");
    m_mov->codici_uguali = Stringa_in_intero(ini.readString(attiva, QStringLiteral("_CODICIUGUALI")).trimmed()) == 1;
    m_mov->cauxper = ini.readString(attiva, QStringLiteral("CAUXPER")).trimmed();
    m_qta_campagna = ini.readInteger(attiva, QStringLiteral("QTACAMPAGNA")) == 1;
    // Opened when the setting asks for it and not a second time. If the opening does not succeed,
    // Campagne() sees the table closed and answers null, and the form goes on without campaign
    // quantities.
    if (m_qta_campagna && !m_campadet->IsOpen()) {
        Tabella catalogo(QStringLiteral("TABM2"));
        Apri_archivi(false, {m_campadet.get()}, {}, catalogo, true);
    }
    const QString utente = Sessione_corrente().Codice_utente.trimmed();
    // The section has the user's own code as its name, so without a user there is no section to
    // read and the values stay empty. They are not judged here: Dati_causale tests them when a
    // causal that uses the register is chosen.
    for (auto [chiave, valore] :
         {std::pair{"_NOMEFILE", &m_cassa.nomefile}, std::pair{"_CARTELLA", &m_cassa.cartella},
          std::pair{"_FILEXLIC", &m_cassa.filexlic}, std::pair{"_DAFILEXLIC", &m_cassa.dafilexlic},
          std::pair{"_CARTELLALIC", &m_cassa.cartellalic}})
        *valore = utente.isEmpty() ? QString() : ini.readString(utente, QString::fromLatin1(chiave)).trimmed();
    m_novalori =
        !utente.isEmpty() && Stringa_in_intero(ini.readString(utente, QStringLiteral("NOVALORI")).trimmed()) == 1;
    const auto intero = [&](const char *chiave) {
        return Stringa_in_intero(ini.readString(attiva, QString::fromLatin1(chiave)).trimmed());
    };
    m_mov->opzione_listini =
        ini.readString(attiva, QStringLiteral("AGGIORNALISTINI")).trimmed().compare(u"S", Qt::CaseInsensitive) == 0;
    m_mov->opzione_tipopagcas = intero("_TIPOPAGCAS") == 1;
    m_lotto_da_ordine = intero("LOTTODAORDINE") == 1;
    m_lotto_da_preventivo = intero("LOTTODAPREVENTIVO") == 1;
    m_offcon = intero("OFFCON") == 1;
    m_totaliiva = intero("_TOTALIIVA") == 1;
    m_passacorpo = intero("_PASSACORPO") == 1;
    // The default price list; outside 1 to 30 the second one.
    const int lisdef = ini.readInteger(attiva, QStringLiteral("LISDEF"), 1);
    // A missing key counts as list 1, whereas a written value out of range, such as 0 or 31, gives
    // list 2.
    m_lisdef = lisdef >= 1 && lisdef <= 30 ? lisdef : 2;
    m_mov->acapo = intero("_ACAPO") == 1;
    m_mov->tipi_acapo = ini.readString(attiva, QStringLiteral("_TIPODOC")).trimmed().toUpper();
    m_mov->causali_listino = ini.readString(attiva, QStringLiteral("_CAUSACAR")).trimmed();
    // Kept as read, without limits. Dati_causale takes it only between 1 and 30, so 0 or a missing
    // key means that loads propose no list.
    m_caricoalist = intero("_CARICOALIST");
    // The counter-sale bar codes that carry the price.
    const QString vfb = File_opzioni("M_GESVFB.ini", "M_GESVFB.ini", false);
    IniFile codici;
    if (vfb.isEmpty() || !codici.load(vfb.toStdString()))
        codici = IniFile();
    const QString dati = QStringLiteral("DATI");
    m_mov->codici_prezzo = {.p_cod = codici.readString(dati, QStringLiteral("P_COD")).trimmed(),
                            .p_len = Stringa_in_intero(codici.readString(dati, QStringLiteral("P_LEN")).trimmed()),
                            .p_pim = Stringa_in_intero(codici.readString(dati, QStringLiteral("P_PIM")).trimmed()),
                            .p_ple = Stringa_in_intero(codici.readString(dati, QStringLiteral("P_PLE")).trimmed())};
    // The user's cash register and the VAT codes of its departments.
    m_mov->Imposta_cassa(utente.isEmpty() ? Impostazioni_cassa() : Leggi_impostazioni_cassa(file, utente));
    // A copy of the register's number, needed because Dati_causale sets the movement's own to 0
    // when the register is badly configured. The next causal starts again from this copy.
    m_registratore = m_mov->registratore;
    m_nolistino =
        !utente.isEmpty() && Stringa_in_intero(ini.readString(utente, QStringLiteral("NOLISTINO")).trimmed()) == 1;
    // Register 0 or 1 reads the section ECR; from 2 on the number is added, so register 2 reads
    // ECR2.
    const QString ecr =
        m_mov->registratore < 2 ? QStringLiteral("ECR") : QStringLiteral("ECR") + QString::number(m_mov->registratore);
    m_cassa.matricola = ini.readString(ecr, QStringLiteral("MATRICOLA")).trimmed();
}

Movimento_magazzino &TFM_GESMOV::Movimento()
{
    return *m_mov;
}

// Opens the movement's tables on the grid, then shapes the form on what the warehouse keeps:
// deposits, colours, sizes, price lists. On false nothing has been filled, and the combos stay as
// they were.
bool TFM_GESMOV::Apri_tabelle()
{
    if (!Apri_documento(DBG_MOV, *m_mov))
        return false;
    // The deposits only when the warehouse keeps them.
    Tabella &mag = m_mov->Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    m_depositi = !mag.Eof() && mag.GetTrimString("DEPOSITI").toUpper() == u"S";
    PN_GIADEP->setText(m_depositi ? QStringLiteral("GIACENZA DEPOSITI") : QString());
    // Colours and sizes: their columns, with the items of TAB_DEP, only when kept.
    Tabella &dep = m_mov->Tabella_di(QStringLiteral("TAB_DEP"));
    for (auto [campo, opzione, voci] :
         {std::tuple{"COLORE", "COLORI", "DESCOL"}, std::tuple{"TAGLIA", "TAGLIE", "DESTAG"}}) {
        const bool gestiti = !mag.Eof() && Campo_maiuscolo(mag, opzione) == u"S";
        // The lines and the order page alike.
        for (ui::WorkGrid *g : std::initializer_list<ui::WorkGrid *>{DBG_MOV, DBG_ORD}) {
            // The two grids name their columns in the same way, with the grid's own name in front.
            // One that lacks the column answers below 0 and is passed over.
            const int c = g->columnByName(g->objectName() + QString::fromLatin1(campo));
            if (c < 0)
                continue;
            g->gridModel()->columns()[size_t(c)].pickItems = gestiti ? Voci_colori_taglie(dep, voci) : QStringList();
            g->setColumnVisible(c, gestiti);
        }
    }
    Elenco_depositi(m_mov->Tabella_di(QStringLiteral("TAB_DEP")), {CB_DEP_ENTRA, CB_DEP_ESCE});
    // Without deposits the combos are emptied as well as closed, and Leggi_testata then reads 0
    // for both. The list has to be loaded before this, since loading afterwards would fill them
    // again.
    for (ui::ComboBox *c : {CB_DEP_ENTRA, CB_DEP_ESCE}) {
        if (!m_depositi)
            c->clear();
        c->setEnabled(m_depositi);
    }
    Carica_combo_listini(CB_LISTINO, 30, false, nullptr);
    return true;
}

// Brings the form back to an empty movement. With completo false the header fields keep what they
// show: Scorri uses this when going from one stored movement to the next, since Mostra_testata is
// about to overwrite them and the page would otherwise be blanked in between.
void TFM_GESMOV::Azzera_variabili(bool completo)
{
    // The grid lets go of the buffer before Nuovo() renews it further down. A grid still attached
    // would be reading lines that are being taken away under it.
    DBG_MOV->attachTable(nullptr);
    // Order, delivery note, selection and frame pages share one flag that says that one of them is
    // in use. They are emptied and hidden together, whichever was open, and the article selection
    // gives back its orders.
    if (Pagina_laterale) {
        DBG_ORD->attachTable(nullptr);
        TL_DDT->clear();
        m_articoli_ordine->Azzera(); // the reset lets every order go
        m_telaio = {};
        for (QWidget *pagina : {dxTS_ORDINE, dxTS_DDT, dxTS_SELEZIONE, dxTS_TELAIO}) {
            PC_DOCUMENTO->setPageMarked(pagina, false);
            PC_DOCUMENTO->setPageVisible(pagina, false);
        }
        Pagina_laterale = false;
    }
    m_ordine_scelto = 0;
    m_pagina_ordini->Azzera();
    m_mov->Nuovo();
    if (completo) {
        for (ui::AlignEdit *e : {AE_N_REGISTRA, AE_CAUSALE, AE_MMCC, AE_SSSS, AE_N_DOCUMENT, AE_SCONTO1, AE_SCONTO2,
                                 AE_SCONTOPAG, AE_NCARD, AE_COMMESSA, AE_PAGAMENTO, AE_N_LAVOFFIC, AE_CODPER})
            e->clear();
        ME_DATA_DOC->clear();
        ME_DATFAT->clear();
        AE_NUMFAT->clear();
        AE_CAMBIO->clear();
        ME_SCO_D->clear();
        ED_SCO_N->clear();
        ED_CFIDELITY->clear();
        ED_CLIFOR->clear();
        m_nome_clifor.clear();
        LB_D_PAGAMENTO->clear();
        PN_D_COMMESSA->clear();
        LB_D_PERSONA->clear();
        PN_D_TIPOPAGCAS->clear();
        m_commessa_applicata = m_persona_applicata = 0;
        m_cfidelity_da_griglia = false;
        // Until a causal opens them: the document, payment, price list,
        // exchange rate, card, fidelity card, partner and job sheet.
        for (QWidget *w : std::initializer_list<QWidget *>{
                 AE_PAGAMENTO, BTR_PAGAMENTO, AE_N_LAVOFFIC, BTR_OFFICINA, ED_SCO_N,   ME_SCO_D,  AE_N_DOCUMENT,
                 ME_DATA_DOC,  CB_LISTINO,    ED_CFIDELITY,  AE_CAMBIO,    AE_NCARD,   BTR_NCARD, AE_MMCC,
                 AE_SSSS,      ED_CLIFOR,     BTR_CLIENTE,   BTR_INFOCLI,  BTR_NEWCLI, BTR_MODCLI})
            w->setEnabled(false);
        ME_DATA_REG->setDate(Oggi());
        PN_D_CAUSALE->clear();
        for (QLabel *l : {LB_D_CLIFOR, LB_D_INDIRIZZO, LB_D_TELEFONI})
            l->clear();
        CB_DEP_ENTRA->setCurrentIndex(0);
        CB_DEP_ESCE->setCurrentIndex(0);
        // A list's number is one more than its place in the combo: list 2 stands at index 1.
        // Setting the combo does not run the user's change handler, so the header is given the
        // number by hand on the next line.
        CB_LISTINO->setCurrentIndex(m_lisdef - 1);
        m_mov->testata.listino = m_lisdef;
        PC_DOCUMENTO->setCurrentPage(TS_DATI);
        // The pick-up buttons wait for a causal.
        for (QWidget *b : std::initializer_list<QWidget *>{TB_ORDINI, TB_DDT, TB_TELAIO, TB_OFFERTE, TB_ARTINORD})
            b->setVisible(false);
        Aggiorna_dettaglio();
        AE_N_REGISTRA->setEnabled(true);
        ME_DATA_REG->setEnabled(true);
    }
    // The warehouse settings as they are at each clearing.
    Tabella &mag = m_mov->Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    // An empty table or a field this archive does not have reads as an empty text. That settles
    // the defaults of the two lines below: prices may be changed unless the setting says N, and
    // ATINPTOT is off unless it says S.
    const auto impostazione = [&mag](const char *campo) {
        return mag.Eof() || mag.FieldNum(campo) <= 0 ? QString() : mag.GetTrimString(campo);
    };
    m_modprezzi = impostazione("MODPREZZI").toUpper() != u"N";
    m_atinptot = impostazione("ATINPTOT") == u"S";
    DBG_MOV->Inizio_righe(mag);
    AE_CAUSALE->setEnabled(true);
    BTR_CAUSALE->setEnabled(true);
    BTR_CAUSALE->setVisible(true);
    BTR_NUMERO->setVisible(true);
    PN_SECLIFOR->setText(QStringLiteral("Cliente"));
    PN_TOTVEN->clear();
    Mostra_pulsanti_stampa();
    Stato_nuovo(DBG_MOV, m_mov->Buffer(),
                QStringLiteral(" Inserimento. N° Movimento disponibile : ") +
                    QString::number(m_mov->Prossimo_numero()));
    Aggiorna_totali();
    // The cursor is moved for a full clearing alone. After a partial one the caller is still at
    // work and places the focus itself.
    if (completo)
        AE_CAUSALE->setFocus();
}

bool TFM_GESMOV::Righe_presenti()
{
    return m_mov->Aperto() && m_mov->Buffer().RecCount() > 0;
}

// Down on the last line opens a new one. True means that the key has been used up; false leaves it
// to the grid, as on any line that is not the last, or with a cell open outside a retail movement.
bool TFM_GESMOV::Giu_ultima_riga()
{
    Movimento_magazzino &m = *m_mov;
    const int righe = DBG_MOV->rowCount(), riga = DBG_MOV->currentIndex().row();
    // On the last row, at rest or on a retail sale with the cell open.
    if (!m.Aperto() || (righe > 0 && riga >= 0 && riga < righe - 1) ||
        (DBG_MOV->editorOpen() && !m.Vendita_dettaglio()))
        return false;
    if (righe == 0) {
        DBG_MOV->appendRow();
        return true;
    }
    // The record number is taken before the cursor moves, because going to the start of the line
    // stores an open cell. The content is read after that, so it includes what was being typed.
    const uint32_t r = DBG_MOV->currentRecNo();
    DBG_MOV->goToLineStart(riga); // an open cell is stored
    Tabella &b = m.Buffer();
    if (r == 0 || r > b.RecCount())
        return true;
    b.Go(r);
    // A blank line being appended stays the new line.
    if (!b.GetTrimString("ARTICOLO").isEmpty() || !b.GetTrimString("DESC").isEmpty())
        DBG_MOV->appendRow();
    return true;
}

QString TFM_GESMOV::Testo_uscita() const
{
    return QStringLiteral("ATTENZIONE !\n\nMovimento con dettagli specificati (o annullati).\n\nSe si decide di "
                          "continuare i dati non verranno confermati.\n\nSi è sicuri di continuare con "
                          "l'operazione richiesta ?");
}

// Applies a causal to the movement and opens or closes the form's parts to match. With nuovo true
// it comes from the user: the form is cleared and job, deposit and list are proposed. With nuovo
// false it comes from a stored movement, and nothing stored is replaced by a proposal. On false
// the form has already been cleared.
bool TFM_GESMOV::Dati_causale(int codice, bool nuovo)
{
    Movimento_magazzino &m = *m_mov;
    if (nuovo) {
        // A new movement starts from a cleared form, keeping what was typed
        // as its number and date.
        const QString numero = AE_N_REGISTRA->text();
        // Number, date and focus are taken aside because the clearing wipes the first, sets the
        // second to today and moves the cursor to the causal.
        const QDate data = ME_DATA_REG->date();
        QWidget *fuoco = QApplication::focusWidget();
        Azzera_variabili(true);
        AE_N_REGISTRA->setText(numero);
        ME_DATA_REG->setDate(data);
        if (fuoco)
            fuoco->setFocus();
    }
    // The causal's tables (cards, job sheets, coupons) are opened once with
    // the form, not closed and opened again for each causal.
    if (!m.Applica_causale(codice)) {
        Azzera_variabili(true);
        return false;
    }
    Tabella &c = m.Tabella_di(QStringLiteral("CAUSAMAG"));
    c.Go(uint32_t(codice));
    // The cash register of a receipt causal: its configuration is tested
    // before the causal is taken.
    m.registratore = m_registratore;
    // Looked at only when the causal prints a receipt on a configured register. The tests go from
    // the file's name to its folder, then the licence file if one is named, then the serial
    // number. The first that fails gives the message, so later ones may rely on the earlier: the
    // folder is known to be named when its existence is tested.
    if (m.Cassa_attiva()) {
        const QString testa =
            QStringLiteral("ATTENZIONE ! \n\nCONFIGURAZIONE PER IL REGISTRATORE TELEMATICO E STAMPA SCONTRINO\n\n");
        const QString coda =
            QStringLiteral("\n\nComunicazione con il Registratore Telematico disattivata.\n\nImpossibile selezionare "
                           "la causale.");
        QString errore;
        if (m_cassa.nomefile.isEmpty())
            errore =
                testa + QStringLiteral("Il nome del file dello scontrino da generare non è stato configurato.") + coda;
        else if (m_cassa.cartella.isEmpty())
            errore = testa +
                     QStringLiteral("La cartella di destinazione del file da generare non è stata configurata.") + coda;
        else if (!QDir(m_cassa.cartella).exists())
            errore = testa + QStringLiteral("La cartella di destinazione del file da generare è inesistente.") + coda;
        else if (!m_cassa.filexlic.isEmpty() && m_cassa.dafilexlic.isEmpty())
            errore = testa +
                     QStringLiteral("Il file di appoggio da cui generare il file licenza non è stato configurato.") +
                     coda;
        else if (!m_cassa.filexlic.isEmpty() &&
                 !QFileInfo::exists(QDir(m_cassa.cartellalic).filePath(m_cassa.dafilexlic)))
            errore = testa +
                     QStringLiteral("Il file di appoggio da cui generare il file licenza è inesistente in area\n\n") +
                     m_cassa.cartellalic + coda;
        else if (m_cassa.matricola.isEmpty())
            errore = testa + QStringLiteral("N° Matricola ECR non specificato.") + coda;
        if (!errore.isEmpty()) {
            Mostra_messaggio(errore);
            // Register number 0 turns the register off for this movement object; it comes back
            // from m_registratore at the next causal.
            m.registratore = 0;
            Azzera_variabili(true);
            return false;
        }
    }
    AE_CAUSALE->setValue(codice);
    PN_D_CAUSALE->setText(c.GetTrimString("DESC"));
    const QString giacenza = c.GetTrimString("GIACENZA");
    // The type and stock sign of the causal say whether goods enter a deposit, leave one, or both.
    // Both together make a transfer, for which no deposit is proposed further down, as the user
    // has to name the two.
    const Depositi_richiesti depositi = Depositi_causale(m.causale.tipo, giacenza);
    const bool trasferimento = depositi.entra && depositi.esce;
    CB_DEP_ENTRA->setEnabled(m_depositi && depositi.entra);
    CB_DEP_ESCE->setEnabled(m_depositi && depositi.esce);
    const bool partner = !m.causale.cli_for.isEmpty();
    AE_CAMBIO->setEnabled(m.causale.tipo == u"C");
    PN_SECLIFOR->setText(m.causale.cli_for == u"F" ? QStringLiteral("Fornitore") : QStringLiteral("Cliente"));
    AE_MMCC->setEnabled(partner);
    AE_SSSS->setEnabled(partner);
    ED_CLIFOR->setEnabled(partner);
    for (QWidget *b : {BTR_CLIENTE, BTR_INFOCLI, BTR_NEWCLI, BTR_MODCLI})
        b->setEnabled(partner);
    const QString &tipo = m.causale.tipo;
    const bool al_dettaglio = tipo == u"V" || tipo == u"J";
    ED_CFIDELITY->setEnabled(m.causale.cli_for == u"C" || al_dettaglio);
    // The accompanying document: a supplier's load, an unload to a customer;
    // a retail movement has the receipt number only.
    const bool documento = (tipo == u"C" && m.causale.cli_for == u"F") || (tipo == u"S" && m.causale.cli_for == u"C");
    AE_N_DOCUMENT->setEnabled(documento || al_dettaglio);
    ME_DATA_DOC->setEnabled(documento);
    const bool vende = tipo == u"S" || al_dettaglio;
    // A price list can be chosen on unloads and retail movements, unless the user's NOLISTINO
    // setting forbids it. On loads the combo stays closed even when Carico_a_listino sets it
    // below.
    CB_LISTINO->setEnabled(vende && !m_nolistino);
    for (QWidget *w : std::initializer_list<QWidget *>{AE_SCONTOPAG, AE_SCONTO1, AE_SCONTO2})
        w->setEnabled(!(vende && m_novalori));
    if (nuovo) {
        // The causal's job, and the next receipt of a retail movement.
        const int commessa = c.FieldNum("COMMESSA") > 0 ? c.GetInteger("COMMESSA") : 0;
        // The job is proposed even if its search fails, but its name and the mark of an applied
        // code are set only when it is found. Leaving the field then searches again, since the
        // code differs from the applied one.
        if (commessa > 0) {
            QString descrizione;
            int trovata = 0;
            AE_COMMESSA->setValue(commessa);
            if (Cerca_commessa(commessa, descrizione, trovata, false, nullptr) > 0) {
                m_commessa_applicata = trovata;
                PN_D_COMMESSA->setText(descrizione.trimmed());
            }
        }
        if (al_dettaglio) {
            Tabella &mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
            mag.Refresh();
            mag.Go(1);
            // Shows the number after the last one kept in TAB_MAG: with 41 stored it says 42, and
            // with an empty table it says 1.
            SB_INFO->setPanelText(1, QStringLiteral(" Inserimento. N° Scontrino disponibile : ") +
                                         QString::number(mag.Eof() ? 1 : mag.GetLong("N_SCONTRI") + 1));
        }
    }
    const bool vendita = m.Vendita_dettaglio();
    AE_NCARD->setEnabled(m.causale.card);
    BTR_NCARD->setEnabled(m.causale.card);
    // Payment terms belong to a supplier's load that is posted to the accounts. For all other
    // causals the field is closed, and Condizioni_partner then leaves the terms alone.
    AE_PAGAMENTO->setEnabled(m.causale.cs_contab >= 1 && m.causale.cli_for == u"F" && m.causale.tipo == u"C");
    BTR_PAGAMENTO->setEnabled(AE_PAGAMENTO->isEnabled());
    AE_N_LAVOFFIC->setEnabled(m.causale.officina == u"S" || m.causale.officina == u"T");
    BTR_OFFICINA->setEnabled(AE_N_LAVOFFIC->isEnabled());
    if (PN_SCHEDA)
        PN_SCHEDA->setText(m.causale.officina == u"S"   ? QStringLiteral("n° scheda officina")
                           : m.causale.officina == u"T" ? QStringLiteral("n° tagliando")
                                                        : QStringLiteral("n° scheda"));
    // A reference to an earlier receipt is asked for on causals of type J that print one. A stored
    // sale opens the same fields later, in Carica_dati, for its cancellation.
    const bool riferimento = m.causale.tipo == u"J" && m.causale.scontrino;
    ED_SCO_N->setEnabled(riferimento);
    ME_SCO_D->setEnabled(riferimento);
    // The frame columns, unless the causal takes articles only ("AV").
    DBG_MOV->setColumnVisible(DBG_MOV->columnByName(QStringLiteral("DBG_MOVTELAIO")),
                              m.causale.tipi_riga.contains(u'M'));
    if (DBG_ORD)
        DBG_ORD->setColumnVisible(DBG_ORD->columnByName(QStringLiteral("DBG_ORDTELAIO")),
                                  m.causale.tipi_riga.contains(u'M'));
    if (DTL_DETTAGLIO)
        DTL_DETTAGLIO->setColumnHidden(3, !m.causale.tipi_riga.contains(u'M'));
    // The net columns and the VAT-inclusive ones trade places here, in two loops with opposite
    // conditions. Cella_modificabile chooses its price and amount names by the same test, so the
    // cells shown are the ones it rules on.
    for (const char *nome : {"DBG_MOVPREZZO", "DBG_MOVIMPORTO"})
        DBG_MOV->setColumnVisible(DBG_MOV->columnByName(QString::fromLatin1(nome)), !vendita);
    for (const char *nome : {"DBG_MOVPREIVA", "DBG_MOVIMPIVA"})
        DBG_MOV->setColumnVisible(DBG_MOV->columnByName(QString::fromLatin1(nome)), vendita);
    PN_TOTVEN->setText(vendita ? QStringLiteral("TOTALE VENDITA") : QString());
    // Orders for a partner causal whose stock moves the partner's way,
    // quotes for a customer causal with articles.
    const bool cliente = m.causale.cli_for == u"C";
    // Orders can be picked up when the stock moves the way the order would move it: out for a
    // customer, with sign -, and in for a supplier, with sign +. A customer's return, with +,
    // therefore shows no button, nor does a workshop causal.
    TB_ORDINI->setVisible(partner && m.causale.officina != u"S" && m.causale.officina != u"T" &&
                          giacenza == (cliente ? QStringLiteral("-") : QStringLiteral("+")));
    // Asks whether the button was hidden on purpose. isVisible() would also say no while the lines
    // page is not the one shown, which is the usual case when a causal is chosen.
    TB_ARTINORD->setVisible(!TB_ORDINI->isHidden());
    TB_TELAIO->setVisible(false); // the current line decides
    Mostra_pulsanti_stampa();
    TB_OFFERTE->setVisible(cliente && m.causale.tipi_riga.contains(u'A'));
    // Only a new movement takes loads (a stored one is applied its causal before it is marked loaded).
    TB_DDT->setVisible(!Caricato && !m.Caricato() && m.causale.tipo == u"C" && m.causale.cli_for == u"F" &&
                       giacenza.isEmpty() && m.causale.valorizzata);
    // A new load of a causal of _CAUSACAR shows the list it is loaded at.
    if (nuovo && !Caricato && m.Carico_a_listino() && m_caricoalist >= 1 && m_caricoalist <= 30) {
        // List numbers start at 1 and combo places at 0. The header gets the number too, because
        // setting the combo from code does not run its change handler.
        CB_LISTINO->setCurrentIndex(m_caricoalist - 1);
        m.testata.listino = m_caricoalist;
    }
    if (nuovo && !trasferimento) {
        // The causal's deposit, else the user's, else the first.
        int d = c.FieldNum("DEPOSITO") > 0 ? c.GetInteger("DEPOSITO") : 0;
        // Deposits go from 1 to 32 and the number is also the place in the combo. A causal without
        // one, or with 40, falls back to the user's deposit, and if that is out of range too, to
        // deposit 1.
        if (d < 1 || d > 32)
            d = Sessione_corrente().Deposito_utente;
        if (d < 1 || d > 32)
            d = 1;
        if (CB_DEP_ENTRA->isEnabled())
            CB_DEP_ENTRA->setCurrentIndex(d);
        else if (CB_DEP_ESCE->isEnabled())
            CB_DEP_ESCE->setCurrentIndex(d);
    }
    // A counter sale without partner nor job sheet goes straight to its lines.
    if (!nuovo)
        AE_CAUSALE->setFocus();
    else if (m_passacorpo && al_dettaglio && !partner && m.causale.officina != u"S" && m.causale.officina != u"T")
        Vai_al_corpo(true);
    return true;
}

// Takes the codes in the two fields as the partner. Nothing else happens if Dati_CliFor refuses
// them; when it accepts, it also leaves the partner's table on his record, which
// Condizioni_partner needs.
void TFM_GESMOV::Applica_partner()
{
    if (!Dati_CliFor(true))
        return;
    // A stored movement keeps its own list, discounts and payment.
    if (!Caricato)
        Condizioni_partner();
    ED_CLIFOR->setFocus();
}

// Reads the list, the discounts and the payment terms from the record on which Dati_CliFor left
// the table, so it has to follow that call directly. It is skipped for stored movements, whose own
// terms would be overwritten.
void TFM_GESMOV::Condizioni_partner()
{
    Movimento_magazzino &m = *m_mov;
    const bool cliente = m.causale.cli_for == u"C";
    Tabella &t = m.Tabella_di(cliente ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITOR"));
    const char *campo_pagamento = cliente ? "COD_PAG" : "PAGAMENTO";
    const int pagamento = t.FieldNum(campo_pagamento) > 0 ? t.GetInteger(campo_pagamento) : 0;
    if (cliente)
        Listino_e_sconti_cliente(t);
    if (AE_PAGAMENTO->isEnabled()) {
        // The party's own payment terms, or none.
        AE_SCONTOPAG->clear();
        if (pagamento > 0)
            AE_PAGAMENTO->setValue(pagamento);
        else
            AE_PAGAMENTO->clear();
        // Terms on the partner's record that are no longer in the table are dropped without a
        // message, and the field is left empty for the user to fill.
        if (!Dati_pagamento(false))
            AE_PAGAMENTO->clear();
    }
}

void TFM_GESMOV::Lista_partner(bool per_nome)
{
    Movimento_magazzino &m = *m_mov;
    const bool cliente = m.causale.cli_for == u"C";
    Tabella &t = m.Tabella_di(cliente ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITOR"));
    if (Scelta_parte_da_lista(t, cliente, ED_CLIFOR, AE_MMCC, AE_SSSS, per_nome))
        Applica_partner();
}

// Finds the partner by the typed codes, shows him and copies the codes into the header. The header
// is written only at the end, so an unknown code leaves there the party applied before. With
// messaggio false it neither warns nor bars anyone, which lets a stored movement show its partner.
bool TFM_GESMOV::Dati_CliFor(bool messaggio)
{
    Movimento_magazzino &m = *m_mov;
    const bool cliente = m.causale.cli_for == u"C";
    Tabella &t = m.Tabella_di(cliente ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITOR"));
    const int mmcc = int(AE_MMCC->value()), ssss = int(AE_SSSS->value());
    t.SetOrder(1);
    // The key is the two codes joined, each made four characters wide, so 12 and 345 give a key of
    // eight characters. A code of zero or less is turned away before the search.
    if (mmcc <= 0 || ssss <= 0 || !t.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4))) {
        for (QLabel *l : {LB_D_CLIFOR, LB_D_INDIRIZZO, LB_D_TELEFONI})
            l->clear();
        if (messaggio)
            Mostra_messaggio(cliente ? QStringLiteral("ATTENZIONE ! Cliente inesistente")
                                     : QStringLiteral("ATTENZIONE ! Fornitore inesistente"));
        return false;
    }
    // A customer barred from new documents cannot be chosen.
    if (messaggio && cliente && t.GetTrimString("NOTE2") == u"**") {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile emettere Movimenti per questo cliente"));
        // The header's codes are emptied along with the fields. If they were left, the barred
        // customer or the previous one would still count as the applied partner and the lines
        // could be entered.
        m.testata.mmcc = m.testata.ssss = 0;
        AE_MMCC->clear();
        AE_SSSS->clear();
        ED_CLIFOR->clear();
        m_nome_clifor.clear();
        m.testata.cliente_esente = false;
        for (QLabel *l : {LB_D_CLIFOR, LB_D_INDIRIZZO, LB_D_TELEFONI})
            l->clear();
        AE_MMCC->setFocus();
        return false;
    }
    Mostra_partner(t, cliente);
    // The name as stored; the upper-case copy tells a newly typed one.
    ED_CLIFOR->setText(t.GetTrimString("RAG_SOC"));
    m_nome_clifor = t.GetTrimString("RAG_SOC").toUpper();
    // A double hyphen anywhere in NOTE2 marks the customer as exempt. GetString is used here and
    // not the trimmed text, and the field is tested because a table may lack it.
    m.testata.cliente_esente = t.FieldNum("NOTE2") > 0 && t.GetString("NOTE2").contains(QStringLiteral("--"));
    m.testata.mmcc = mmcc;
    m.testata.ssss = ssss;
    return true;
}

// Acts on the value of a field when it is left. Most branches first compare it with the value
// already applied and stop if they agree; passing through a field unchanged must not load the
// partner's terms again over what the user has changed since.
void TFM_GESMOV::Uscita_campo(QWidget *w)
{
    // Every date left is completed; one that is no date is told, emptied
    // and keeps the focus.
    if (auto *d = dynamic_cast<ui::DateEdit *>(w); d && !Completa_data_digitata(d)) {
        d->setFocus();
        return;
    }
    if (Uscita_campo_telaio(w))
        return;
    Movimento_magazzino &m = *m_mov;
    if (w == ME_DATA_REG && ME_DATA_REG->date().isValid()) {
        const QDate giorno = ME_DATA_REG->date();
        // A limit of the working year that is not a readable date becomes an invalid QDate, and
        // the test below skips an invalid limit. A year with just a start is thus checked on that
        // side alone.
        const auto limite = [](const QString &d) { return QDate::fromString(d, QStringLiteral("dd.MM.yyyy")); };
        const QDate inizio = limite(Sessione_corrente().Data_inizio_esercizio);
        const QDate fine = limite(Sessione_corrente().Data_fine_esercizio);
        if ((inizio.isValid() && giorno < inizio) || (fine.isValid() && giorno > fine)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Data Movimento inferiore o superiore al periodo di lavoro"));
            ME_DATA_REG->setFocus();
            return;
        }
    }
    // Number and date identify a movement together, so the search waits until both are there,
    // whichever is filled last. With no match the typed number simply stays for the new movement.
    if ((w == AE_N_REGISTRA || w == ME_DATA_REG) && !Caricato) {
        const int n = int(AE_N_REGISTRA->value());
        if (n > 0 && ME_DATA_REG->date().isValid()) {
            Tabella &mm = m.Tabella_di(QStringLiteral("MOVMAG"));
            mm.SetOrder(1);
            mm.Refresh();
            // The key is the number made six wide followed by the date as year, month and day:
            // number 15 on 3 March 2024 searches for the padded 15 and then 20240303.
            if (mm.Seek(Numero_con_spazi(n, 6) + ME_DATA_REG->date().toString(QStringLiteral("yyyyMMdd")))) {
                const QString tipo = mm.GetTrimString("TIPO").toUpper();
                // Retail returns are recalled from the list only.
                if (tipo.size() != 1 || !QStringLiteral("MCSV").contains(tipo)) {
                    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl movimento selezionato è stato generato da "
                                                    "altra gestione.\n\nImpossibile visualizzare il movimento."));
                    Azzera_variabili(true);
                    return;
                }
                Carica_dati(mm.RecNo());
            }
        }
        return;
    }
    if (w == AE_CAUSALE) {
        const int c = int(AE_CAUSALE->value());
        // A stored movement keeps its causal, and the causal already applied is not applied again,
        // as that would clear the form. An empty field is let through on purpose: it goes on to
        // Scegli_causale, which opens the list.
        if (Caricato || (c != 0 && c == m.causale.codice))
            return;
        Scegli_causale(c, false);
        return;
    }
    if (w == AE_MMCC) {
        // Another MMCC drops the partner: the SSSS is typed again.
        const int mmcc = int(AE_MMCC->value());
        // The same group again keeps the partner. An empty or changed one goes on, and clears the
        // second code, the name and the exemption mark, which belonged to the old pair.
        if (mmcc > 0 && mmcc == m.testata.mmcc)
            return;
        m.testata.mmcc = mmcc;
        m.testata.ssss = 0;
        m.testata.cliente_esente = false;
        AE_SSSS->clear();
        ED_CLIFOR->clear();
        m_nome_clifor.clear();
        for (QLabel *l : {LB_D_CLIFOR, LB_D_INDIRIZZO, LB_D_TELEFONI})
            l->clear();
        return;
    }
    if (w == AE_SSSS && !m.causale.cli_for.isEmpty()) {
        const int mmcc = int(AE_MMCC->value()), ssss = int(AE_SSSS->value());
        // Equal codes are not enough to stop here: both must be filled or both empty. After 12 is
        // typed as MMCC the header holds 12 and 0, so leaving SSSS empty matches the header, yet
        // the pair is half done and the list opens.
        if ((mmcc > 0) == (ssss > 0) && mmcc == m.testata.mmcc && ssss == m.testata.ssss)
            return;
        Tabella &t = m.Tabella_di(m.causale.cli_for == u"C" ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITOR"));
        t.SetOrder(1);
        if (mmcc > 0 && ssss > 0 && t.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)))
            Applica_partner();
        else
            Lista_partner(false);
        return;
    }
    if (w == ED_CLIFOR && !m.causale.cli_for.isEmpty()) {
        const QString nome = ED_CLIFOR->text().trimmed().toUpper();
        // The stored name and the typed one are compared in capitals, so a change of case is no
        // change. An empty name is never taken as unchanged and opens the list by name.
        if (!nome.isEmpty() && nome == m_nome_clifor)
            return;
        Tabella &t = m.Tabella_di(m.causale.cli_for == u"C" ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITOR"));
        int mmcc = 0, ssss = 0;
        if (!nome.isEmpty() && Trova_ragione_sociale(t, nome, mmcc, ssss) > 0) {
            AE_MMCC->setValue(mmcc);
            AE_SSSS->setValue(ssss);
            Applica_partner();
        } else {
            Lista_partner(true);
        }
        return;
    }
    // With no terms applied the field is looked at on every exit. An empty field passes, because
    // Dati_pagamento accepts code 0; a code that is not in the table goes on to the list.
    if (w == AE_PAGAMENTO && (int(AE_PAGAMENTO->value()) != m.testata.pagamento || m.testata.pagamento == 0)) {
        if (Dati_pagamento(false))
            return;
        // An unknown code opens the list of payment terms.
        if (!Lista_pagamento())
            AE_PAGAMENTO->setFocus();
        return;
    }
    if (w == AE_N_LAVOFFIC && !Caricato) {
        const int numero = int(AE_N_LAVOFFIC->value());
        // A record_scheda of 0 means that the number has not been tied to a sheet, so even an
        // unchanged number is looked up again. A job sheet is compulsory, hence the search also
        // with 0. Without a workshop causal the number is just noted.
        if (m.causale.officina == u"S" &&
            (numero == 0 || numero != m.testata.n_lavoffic || m.testata.record_scheda == 0)) {
            Scegli_scheda_officina(numero);
        } else if (m.causale.officina == u"T") {
            if (numero != m.testata.n_lavoffic || m.testata.record_scheda == 0)
                Scegli_tagliando(numero);
        } else if (m.causale.officina != u"S") {
            m.testata.n_lavoffic = numero;
        }
    }
    if (w == AE_NCARD)
        Dati_card();
    if (w == ED_CFIDELITY)
        Dati_cfidelity();
    if (w == AE_COMMESSA || w == AE_CODPER)
        Dati_commessa_persona(static_cast<ui::AlignEdit *>(w), false);
}

void TFM_GESMOV::Dati_commessa_persona(ui::AlignEdit *e, bool lista)
{
    // The job or the staff member: 0 clears, a known code shows its name,
    // an unknown one (or the lookup button) opens its list.
    const bool commessa = e == AE_COMMESSA;
    QLabel *l = commessa ? PN_D_COMMESSA : LB_D_PERSONA;
    int &applicato = commessa ? m_commessa_applicata : m_persona_applicata;
    const int codice = int(e->value());
    // Nothing to do when the code is the applied one and its name is on show. A code whose name is
    // missing is searched again, while 0 needs no name.
    if (!lista && codice == applicato && (codice == 0 || !l->text().isEmpty()))
        return;
    QString descrizione;
    int trovato = 0;
    const auto cerca = [&](bool elenco) {
        return commessa ? Cerca_commessa(codice, descrizione, trovato, elenco, nullptr)
                        : Cerca_personale(codice, descrizione, trovato, elenco, nullptr);
    };
    if (codice == 0 && !lista) {
        applicato = 0;
        l->clear();
        return;
    }
    // The order of the two halves does the work: the button goes straight to the list, a typed
    // code is first searched quietly and opens the list only if unknown. If the list is closed
    // without a choice, code, name and applied value are emptied together.
    if ((lista || cerca(false) <= 0) && cerca(true) <= 0) {
        applicato = 0;
        l->clear();
        e->clear();
        e->setFocus();
        return;
    }
    applicato = trovato;
    e->setValue(trovato);
    l->setText(descrizione.trimmed());
    if (lista)
        e->setFocus();
}

void TFM_GESMOV::Scegli_causale(int codice, bool lista)
{
    // The causals the form enters; an unknown code opens their list.
    Movimento_magazzino &m = *m_mov;
    // The same condition is written twice, once for each kind of archive, and the two must stay
    // equal, or the causals offered would depend on where the data is kept. The types are the five
    // that this form can modify.
    const QString filtro = QStringLiteral("UPPER(TIPO) $ \"MCSVJ\" .AND. CONTA_DC<=30");
    const QString filtro_sql = QStringLiteral("(UPPER(TIPO) IN ('M','C','S','V','J')) AND CONTA_DC<=30");
    Tabella &causali = m.Tabella_di(QStringLiteral("CAUSAMAG"));
    QString descrizione;
    // With lista true the search is skipped, and the 0 leads to the list below. A causal found
    // with a blank description is treated as not found and opens the list as well.
    int r = lista ? 0 : Cerca_causale(codice, descrizione, false, &causali, filtro, filtro_sql);
    if (r < 1 || descrizione.trimmed().isEmpty())
        r = Cerca_causale(codice, descrizione, true, &causali, filtro, filtro_sql);
    if (r >= 1) {
        AE_CAUSALE->setValue(r);
        PN_D_CAUSALE->setText(descrizione.trimmed());
        Dati_causale(r, true);
        return;
    }
    // No causal chosen: the form starts again.
    Azzera_variabili(true);
}

void TFM_GESMOV::BTR_CAUSALEClick()
{
    if (!Caricato)
        Scegli_causale(int(AE_CAUSALE->value()), true);
}

void TFM_GESMOV::BTR_CLIENTEClick()
{
    // By name when a new name was typed (or no party was taken and the
    // codes are those of the form), else by codes.
    const Testata_movimento &t = m_mov->testata;
    const QString nome = ED_CLIFOR->text().trimmed().toUpper();
    const bool per_nome = nome != m_nome_clifor || (m_nome_clifor.isEmpty() && int(AE_MMCC->value()) == t.mmcc &&
                                                    int(AE_SSSS->value()) == t.ssss);
    Lista_partner(per_nome);
}

// Puts the partner's table on the applied partner and returns his record number, or 0 when there
// is none. It goes by the codes in the header, not by those being typed in the fields.
uint32_t TFM_GESMOV::Record_partner()
{
    Movimento_magazzino &m = *m_mov;
    const Testata_movimento &t = m.testata;
    if (m.causale.cli_for.isEmpty() || t.mmcc <= 0 || t.ssss <= 0)
        return 0;
    Tabella &c = m.Tabella_di(m.causale.cli_for == u"C" ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITOR"));
    c.SetOrder(1);
    return c.Seek(Numero_con_spazi(t.mmcc, 4) + Numero_con_spazi(t.ssss, 4)) ? c.RecNo() : 0;
}

void TFM_GESMOV::BTR_INFOCLIClick()
{
    Movimento_magazzino &m = *m_mov;
    const QString &scelta = m.causale.cli_for;
    if (const uint32_t record = Record_partner(); record > 0 && (scelta == u"C" || scelta == u"F"))
        Informazioni_cliente_fornitore(
            m.Tabella_di(scelta == u"C" ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITOR")), int(record),
            scelta == u"C", false);
    if (ED_CLIFOR->isEnabled())
        ED_CLIFOR->setFocus();
}

void TFM_GESMOV::BTR_NEWMODCLIClick(bool nuovo)
{
    // The customers' or suppliers' form through the menu; the record it
    // saved becomes the party, with its defaults.
    Movimento_magazzino &m = *m_mov;
    // Apri_anagrafica is a hook and may be unset; then the button does nothing.
    if (!Apri_anagrafica || m.causale.cli_for.isEmpty())
        return;
    const bool cliente = m.causale.cli_for == u"C";
    const uint32_t corrente = Record_partner();
    if (!nuovo && corrente == 0)
        return;
    // A record of -1 asks for a new entry and any other number opens that record. A result of zero
    // or less means that nothing was saved.
    const int salvato = Apri_anagrafica(cliente, nuovo ? -1 : int(corrente));
    Tabella &t = m.Tabella_di(cliente ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITOR"));
    // The other form wrote through its own handle, so the table is read afresh before the saved
    // record is looked for.
    t.Refresh();
    if (salvato <= 0) {
        if (corrente > 0)
            t.Go(corrente);
        return;
    }
    t.Go(uint32_t(salvato));
    // The old party is dropped first. If the saved record were then refused, as for a barred
    // customer, the former partner must not stay applied under the new codes.
    m.testata.mmcc = m.testata.ssss = 0;
    AE_MMCC->setValue(t.GetInteger("MMCC"));
    AE_SSSS->setValue(t.GetInteger("SSSS"));
    Applica_partner();
}

// Opens the list of payment terms. A choice is applied with its name and discount; without one the
// field is emptied and false is returned, and the caller decides what else to clear and where the
// cursor goes.
bool TFM_GESMOV::Lista_pagamento()
{
    Numero_cercato cercato{
        .numero = int(AE_PAGAMENTO->value()), .lista = true, .tabella = &m_mov->Tabella_di(QStringLiteral("CONDPAG"))};
    if (Cerca_pagamento(cercato) <= 0) {
        AE_PAGAMENTO->clear();
        return false;
    }
    AE_PAGAMENTO->setValue(cercato.numero_trovato);
    Dati_pagamento(false);
    return true;
}

void TFM_GESMOV::BTR_PAGAMENTOClick()
{
    Movimento_magazzino &m = *m_mov;
    if (!Lista_pagamento()) {
        AE_SCONTOPAG->clear();
        LB_D_PAGAMENTO->clear();
        m.testata.pagamento = 0;
    }
    AE_PAGAMENTO->setFocus();
}

void TFM_GESMOV::Dati_cfidelity()
{
    Movimento_magazzino &m = *m_mov;
    const QString codice = ED_CFIDELITY->text().trimmed().toUpper();
    ED_CFIDELITY->setText(codice);
    // The mark is read and lowered at once, so it serves for this exit alone. If the code turns
    // out wrong, the next try is treated as typed on the header page.
    const bool da_griglia = m_cfidelity_da_griglia;
    m_cfidelity_da_griglia = false;
    // The code reaches the header only through here, that is after it has proved good or empty.
    // From the lines the user goes back to them; otherwise the cursor moves on to the partner if
    // his fields are open.
    const auto avanti = [&] {
        m.testata.cfidelity = codice;
        if (da_griglia && TB_TASTI->isEnabled())
            Vai_al_corpo(true);
        else if (AE_MMCC->isEnabled())
            AE_MMCC->setFocus();
    };
    if (codice.isEmpty()) {
        avanti();
        return;
    }
    int mmcc = 0, ssss = 0;
    Tabella &carte = m.Tabella_di(QStringLiteral("CLICARD"));
    if (Trova_carta_fedelta(codice, mmcc, ssss, &carte) == 0 || mmcc <= 0 || ssss <= 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Card Fidelity n° ") + codice + QStringLiteral(" inesistente."));
        ED_CFIDELITY->clear();
        ED_CFIDELITY->setFocus();
        return;
    }
    // A card of the partner already applied changes nothing about him. Stopping here keeps the
    // list and discounts that the user may have altered by hand.
    if (mmcc == m.testata.mmcc && ssss == m.testata.ssss) {
        avanti();
        return;
    }
    Tabella &clienti = m.Tabella_di(QStringLiteral("CLIENTI"));
    clienti.SetOrder(1);
    if (!clienti.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4))) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCard Fidelity n° ") + codice +
                         QStringLiteral("\n\nCodice Cliente associato : ") + Numero_con_zeri(mmcc, 4) +
                         QStringLiteral(" / ") + Numero_con_zeri(ssss, 4) +
                         QStringLiteral("\n\nCliente inesistente in tabella."));
        // The customer table back on the applied partner.
        if (m.causale.cli_for == u"C" && m.testata.mmcc > 0 && m.testata.ssss > 0)
            clienti.Seek(Numero_con_spazi(m.testata.mmcc, 4) + Numero_con_spazi(m.testata.ssss, 4));
        ED_CFIDELITY->clear();
        ED_CFIDELITY->setFocus();
        return;
    }
    if (m.causale.cli_for == u"C") {
        // The card's customer becomes the partner with his list, discounts and payment.
        AE_MMCC->setValue(mmcc);
        AE_SSSS->setValue(ssss);
        // For a new movement the cardholder brings his terms with him. On a stored one the partner
        // may change but list, discounts and payment stay as saved.
        if (Dati_CliFor(true) && !Caricato)
            Condizioni_partner();
    } else {
        // A retail movement without a partner does not take the cardholder as its partner: he is
        // shown from the customers' record just found, and the partner codes are not touched.
        Cliente_della_carta(clienti);
    }
    avanti();
}

void TFM_GESMOV::Dati_card()
{
    // The card among the customer's: issued by the registration date and
    // with something left to use (or the one the stored movement charged).
    Movimento_magazzino &m = *m_mov;
    Testata_movimento &t = m.testata;
    const int numero = int(AE_NCARD->value());
    // Nothing to do for the same number, provided it has its card record or is 0. A number that
    // was not resolved before is tried again.
    if (numero == t.ncard && (numero == 0 || t.record_carta > 0))
        return;
    // The old record is dropped before the search. A card that fails to match then leaves no
    // record behind, and the former card cannot be charged by mistake.
    t.ncard = numero;
    t.record_carta = 0;
    if (numero == 0 || !m.causale.card)
        return;
    Tabella &cc = m.Tabella_di(QStringLiteral("CLICARD"));
    const uint32_t record = Seleziona_carta_fedelta(t.mmcc, t.ssss, numero, false, &cc, true);
    if (record > 0 && Carta_selezionabile(cc, record, false)) {
        t.record_carta = record;
        return;
    }
    // A number that does not do: the customer's cards to choose from.
    BTR_NCARDClick();
}

// Copies the fields into the header before a save or a total. Codes that need a lookup (causal,
// partner, terms, sheet, card) are not taken from the fields into the header: there they stay as
// applied, and the typed ones go separately into digitati.
void TFM_GESMOV::Leggi_testata()
{
    Movimento_magazzino &m = *m_mov;
    Testata_movimento &t = m.testata;
    // A stored movement keeps the number it was read with, whatever the closed field shows.
    if (!Caricato)
        t.numero = int(AE_N_REGISTRA->value());
    t.data = ME_DATA_REG->date();
    // A closed combo counts as no deposit, even if it still shows one from an earlier causal.
    t.dep_entra = CB_DEP_ENTRA->isEnabled() ? CB_DEP_ENTRA->currentIndex() : 0;
    t.dep_esce = CB_DEP_ESCE->isEnabled() ? CB_DEP_ESCE->currentIndex() : 0;
    t.n_document = int(AE_N_DOCUMENT->value());
    t.data_doc = ME_DATA_DOC->date();
    t.numfat = int(AE_NUMFAT->value());
    t.datfat = ME_DATFAT->date();
    t.sconto1 = AE_SCONTO1->value();
    t.sconto2 = AE_SCONTO2->value();
    t.scontopag = AE_SCONTOPAG->value();
    t.commessa = int(AE_COMMESSA->value());
    t.codper = int(AE_CODPER->value());
    t.sco_n = ED_SCO_N->isEnabled() ? ED_SCO_N->text().trimmed() : QString();
    t.sco_d = ME_SCO_D->isEnabled() ? ME_SCO_D->date() : QDate();
    t.cfidelity = ED_CFIDELITY->text().trimmed().toUpper();
    // The job sheet or coupon of a workshop causal (a stored one's field is
    // read-only).
    const bool officina = m.causale.officina == u"S" || m.causale.officina == u"T";
    if (!officina)
        t.n_lavoffic = 0;
    // The edits as typed; the applied codes stay in the header.
    Valori_digitati &v = m.digitati;
    // Tells the movement that the typed values below are there to be compared. Setting them beside
    // the applied ones makes it possible to notice a code that was changed but never went through
    // its exit check.
    v.letti = true;
    v.data = ME_DATA_REG->dateText();
    v.causale = int(AE_CAUSALE->value());
    v.mmcc = int(AE_MMCC->value());
    v.ssss = int(AE_SSSS->value());
    v.pagamento_attivo = AE_PAGAMENTO->isEnabled();
    v.pagamento = int(AE_PAGAMENTO->value());
    v.n_lavoffic = officina ? int(AE_N_LAVOFFIC->value()) : 0;
    v.ncard_attivo = AE_NCARD->isEnabled();
    v.ncard = int(AE_NCARD->value());
}

// Looks up the terms by record number, which is their code, and writes name, discount and applied
// code. It returns true for a code of 0 as well: no terms is a valid choice, and callers open the
// list or clear the field only on false.
bool TFM_GESMOV::Dati_pagamento(bool messaggio)
{
    Movimento_magazzino &m = *m_mov;
    const int codice = int(AE_PAGAMENTO->value());
    Tabella &p = m.Tabella_di(QStringLiteral("CONDPAG"));
    p.Refresh();
    if (codice <= 0 || uint32_t(codice) > p.RecCount()) {
        m.testata.pagamento = 0;
        LB_D_PAGAMENTO->clear();
        if (codice <= 0)
            AE_SCONTOPAG->clear(); // no terms, no payment discount
        if (codice > 0 && messaggio)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tipo pagamento inesistente."));
        return codice <= 0;
    }
    p.Go(uint32_t(codice));
    // A code within the table's range may still point to a deleted or blank record, and that
    // counts as unknown just like a number past the end.
    if (p.IsDeleted() || p.GetTrimString("PAGAMENTO").isEmpty()) {
        m.testata.pagamento = 0;
        LB_D_PAGAMENTO->clear();
        if (messaggio)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tipo pagamento inesistente."));
        return false;
    }
    m.testata.pagamento = codice;
    LB_D_PAGAMENTO->setText(p.GetTrimString("PAGAMENTO"));
    // The discount always follows the terms, so this replaces whatever stood in the field.
    // Mostra_testata has to write the stored discount again after calling here.
    if (p.GetDouble("SCONTO") != 0)
        AE_SCONTOPAG->setValue(p.GetDouble("SCONTO"));
    else
        AE_SCONTOPAG->clear();
    return true;
}

// Shows the header just read from a stored movement. The causal comes first because applying it
// opens and closes fields and adjusts the deposits and the register; the stored values are written
// over it afterwards.
void TFM_GESMOV::Mostra_testata()
{
    const Testata_movimento &t = m_mov->testata;
    // A stored zero shows as an empty field (the number alone as it is).
    const auto numero = [](ui::AlignEdit *e, double v) {
        if (v == 0)
            e->clear();
        else
            e->setValue(v);
    };
    AE_N_REGISTRA->setValue(t.numero);
    ME_DATA_REG->setDate(t.data);
    const QString &tipo = m_mov->causale.tipo;
    // The type must be exactly one of these letters. The length is tested because contains() would
    // also find an empty type in the string.
    if (tipo.size() == 1 && QStringLiteral("MCSVJ").contains(tipo)) {
        Dati_causale(m_mov->causale.codice, false);
    } else {
        // Written by another document: shown, never applied here.
        Tabella &c = m_mov->Tabella_di(QStringLiteral("CAUSAMAG"));
        const int codice = m_mov->causale.codice;
        numero(AE_CAUSALE, codice);
        if (codice > 0 && uint32_t(codice) <= c.RecCount()) {
            c.Go(uint32_t(codice));
            PN_D_CAUSALE->setText(c.GetTrimString("DESC"));
        }
    }
    numero(AE_MMCC, t.mmcc);
    numero(AE_SSSS, t.ssss);
    // A partner no longer on file is told; the movement loads as stored.
    if (!m_mov->causale.cli_for.isEmpty()) {
        if (!Dati_CliFor(false))
            Mostra_messaggio(m_mov->causale.cli_for == u"C" ? QStringLiteral("ATTENZIONE ! Cliente inesistente")
                                                            : QStringLiteral("ATTENZIONE ! Fornitore inesistente"));
    } else {
        AE_MMCC->clear();
        AE_SSSS->clear();
        ED_CLIFOR->clear();
        // Without a partner the causal gives these fields no use, so they are closed here as well;
        // this also covers a movement written elsewhere, whose causal was not applied.
        for (QWidget *w : std::initializer_list<QWidget *>{AE_MMCC, AE_SSSS, ED_CLIFOR, BTR_CLIENTE, BTR_INFOCLI,
                                                           BTR_NEWCLI, BTR_MODCLI, AE_PAGAMENTO, BTR_PAGAMENTO})
            w->setEnabled(false);
    }
    CB_DEP_ENTRA->setCurrentIndex(t.dep_entra);
    CB_DEP_ESCE->setCurrentIndex(t.dep_esce);
    Mostra_listino();
    numero(AE_N_DOCUMENT, t.n_document);
    ME_DATA_DOC->setDate(t.data_doc);
    numero(AE_NUMFAT, t.numfat);
    ME_DATFAT->setDate(t.datfat);
    numero(AE_SCONTO1, t.sconto1);
    numero(AE_SCONTO2, t.sconto2);
    numero(AE_SCONTOPAG, t.scontopag);
    numero(AE_NCARD, t.ncard);
    numero(AE_COMMESSA, t.commessa);
    numero(AE_CODPER, t.codper);
    numero(AE_N_LAVOFFIC, t.n_lavoffic);
    // The stored terms named silently; a stored code no longer there is
    // told, and kept as stored.
    const int pagamento = t.pagamento;
    numero(AE_PAGAMENTO, pagamento);
    if (!Dati_pagamento(false) && pagamento > 0)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tipo di Pagamento inesistente"));
    // Dati_pagamento puts 0 in the header when the stored code is no longer in the table. The code
    // is put back so that saving the movement again does not lose it.
    m_mov->testata.pagamento = pagamento;
    // Shown a second time because the lookup of the terms has just put their current discount in
    // the field, which may differ from the one saved with the movement.
    numero(AE_SCONTOPAG, t.scontopag);
    ED_SCO_N->setText(t.sco_n);
    ME_SCO_D->setDate(t.sco_d);
    ED_CFIDELITY->setText(t.cfidelity);
    if ((m_mov->causale.cli_for == u"C" || m_mov->Vendita_dettaglio()) && !t.cfidelity.isEmpty() &&
        (t.mmcc == 0 || t.ssss == 0))
        Mostra_cliente_carta(t.cfidelity);
    // The stored job and staff member, named silently.
    QString descrizione;
    int trovato = 0;
    m_commessa_applicata = t.commessa;
    PN_D_COMMESSA->setText(t.commessa > 0 && Cerca_commessa(t.commessa, descrizione, trovato, false, nullptr) > 0
                               ? descrizione.trimmed()
                               : QString());
    descrizione.clear();
    m_persona_applicata = t.codper;
    LB_D_PERSONA->setText(t.codper > 0 && Cerca_personale(t.codper, descrizione, trovato, false, nullptr) > 0
                              ? descrizione.trimmed()
                              : QString());
    // The cash payment kind of a retail movement, named silently.
    PN_D_TIPOPAGCAS->clear();
    if (m_mov->Vendita_dettaglio() && !t.tipopagcas.isEmpty()) {
        // The filter is given in both forms, one for each kind of archive, and they must say the
        // same thing. A code that is not found leaves the label empty without a message.
        Codice_cercato cercato{.codice = t.tipopagcas,
                               .tabella = &m_mov->Tabella_di(QStringLiteral("TAB_TPA")),
                               .filtro_xbase = QStringLiteral("TIPO=\"+\" .AND. \"V\" $ UPPER(GESTOK)"),
                               .filtro_sql = QStringLiteral("TIPO='+' AND (UPPER(GESTOK) LIKE '%V%')")};
        if (Cerca_tipo_pagamento_cassa(cercato) > 0 && !cercato.descrizione.trimmed().isEmpty())
            PN_D_TIPOPAGCAS->setText(QStringLiteral("Pagamento tramite  ( ") + cercato.descrizione.trimmed() +
                                     QStringLiteral(" )"));
    }
}

// Loads a stored movement by record number. The form is cleared, the header appears while the rest
// is still being read, and the grid gets the buffer at the very end. If reading fails the form is
// left cleared as for a new movement and false is returned.
bool TFM_GESMOV::Carica_dati(uint32_t record, bool completo)
{
    Azzera_variabili(completo);
    DBG_MOV->attachTable(nullptr);
    SB_INFO->setPanelText(0, QStringLiteral(" Caricamento documento in corso ..."));
    SB_INFO->setPanelText(1, QString());
    TB_CONF->setEnabled(false);
    // Held in an optional so that the hourglass can be ended by hand, before the form is cleared
    // after a failure or given back to the user, instead of at the end of the method.
    std::optional<ui::BusyCursor> attesa(std::in_place);
    // The header is shown before the job sheet, the card and the lines are read.
    m_mov->testata_letta = [this] { Mostra_testata(); };
    m_mov->riga_letta = [this](const QString &codice) {
        SB_INFO->setPanelText(1, QStringLiteral(" Codice ") + codice);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    const bool caricato = m_mov->Carica_record(record);
    // Both hooks are meant for this reading alone. Left in place, they would run again in a later
    // read that did not expect the header to be rewritten.
    m_mov->testata_letta = {};
    m_mov->riga_letta = {};
    if (!caricato) {
        attesa.reset();
        Azzera_variabili(true);
        return false;
    }
    // The card a causal without cards drops.
    if (m_mov->testata.ncard == 0)
        AE_NCARD->clear();
    // Keeps the card that the stored movement had charged, so that it can be told from a card
    // chosen later.
    m_carta_caricata = m_mov->testata.record_carta;
    Caricato = true;
    // The header was shown while the movement was read: a stored one takes
    // no loads.
    TB_DDT->setVisible(false);
    const QString &tipo = m_mov->causale.tipo;
    // A movement of another type can still be looked at, but it is announced as not modifiable,
    // its partner stays closed and Elimina refuses it.
    const bool modificabile = tipo.size() == 1 && QStringLiteral("MCSVJ").contains(tipo);
    const bool al_dettaglio = tipo == u"V" || tipo == u"J";
    // The receipt of a stored retail movement (F3 may cancel a sale's).
    ED_SCO_N->setEnabled(al_dettaglio && m_mov->causale.scontrino);
    ME_SCO_D->setEnabled(ED_SCO_N->isEnabled());
    Aggiorna_dettaglio();
    // Number and date are the key by which the movement was found, so they are closed as long as
    // it is loaded.
    AE_N_REGISTRA->setEnabled(false);
    ME_DATA_REG->setEnabled(false);
    // A stored movement keeps its causal (its postings are reversed with
    // it) and the job sheet or coupon it unloaded.
    AE_CAUSALE->setEnabled(false);
    BTR_CAUSALE->setVisible(false);
    BTR_NUMERO->setVisible(false);
    BTR_NEWCLI->setEnabled(false);
    AE_N_LAVOFFIC->setEnabled(false);
    BTR_OFFICINA->setEnabled(false);
    // The partner stays, except for the administrator on a modifiable
    // movement without a job sheet or coupon.
    const bool partner = !m_mov->causale.cli_for.isEmpty() && Sessione_corrente().Amministratore && modificabile &&
                         m_mov->testata.n_lavoffic <= 0;
    for (QWidget *w :
         std::initializer_list<QWidget *>{AE_MMCC, AE_SSSS, ED_CLIFOR, BTR_CLIENTE, BTR_INFOCLI, BTR_MODCLI})
        w->setEnabled(partner);
    if (al_dettaglio)
        AE_N_DOCUMENT->setEnabled(false);
    ED_CFIDELITY->setEnabled(!m_mov->Contabilizzato() && (m_mov->causale.cli_for == u"C" || al_dettaglio));
    TB_ELIMINA->setVisible(true);
    TB_PREV->setVisible(true);
    TB_NEXT->setVisible(true);
    // Attached only now, when all the lines are in the buffer. From here on a record change in the
    // grid fills the info panels.
    DBG_MOV->attachTable(&m_mov->Buffer());
    const QString movimento = QStringLiteral("Movimento n° ") + QString::number(m_mov->testata.numero) +
                              QStringLiteral(" del ") + m_mov->testata.data.toString(QStringLiteral("dd.MM.yyyy"));
    SB_INFO->setPanelText(0, modificabile ? QStringLiteral(" Modifica ") + movimento
                                          : QStringLiteral(" ") + movimento + QStringLiteral("**NON MODIFICABILE**"));
    SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
    TB_CONF->setEnabled(true);
    Aggiorna_totali();
    attesa.reset();
    AE_COMMESSA->setFocus();
    return true;
}

void TFM_GESMOV::BTR_NUMEROClick()
{
    if (Caricato || !TB_TASTI->isEnabled())
        return;
    Movimento_magazzino &m = *m_mov;
    Tabella &testate = m.Tabella_di(QStringLiteral("MOVMAG"));
    const int scelto = Apri_lista_movimenti(testate, &m.Tabella_di(QStringLiteral("CLIENTI")),
                                            &m.Tabella_di(QStringLiteral("FORNITOR")), nullptr,
                                            &m.Tabella_di(QStringLiteral("CAUSAMAG")), 1);
    if (scelto > 0) {
        testate.Go(uint32_t(scelto));
        // A record chosen from the list must still exist and carry a number before it is loaded;
        // otherwise the form stays as it was, with the cursor on the causal.
        if (!testate.Eof() && testate.GetLong("N_REGISTRA") > 0) {
            Carica_dati(uint32_t(scelto));
            return;
        }
    }
    AE_CAUSALE->setFocus();
}

void TFM_GESMOV::Aggiorna_totali()
{
    // Retail causals show the VAT-inclusive running totals and the sale total.
    const Totali_movimento &t = m_mov->totali;
    const bool vendita = m_mov->Vendita_dettaglio();
    // Zero gives an empty label, so the euro sign never stands alone. The blanks at the left of
    // the figure are kept, which lines up amounts of different length.
    const auto importo = [](double v) {
        return v == 0 ? QString()
                      : QStringLiteral("€ ") +
                            Formatta_picture(
                                v, {.picture = QStringLiteral("@ZE 999.999.999,99"), .decimali = 2, .trim = false});
    };
    LB_D_TOTSUB->setText(importo(vendita ? t.merce_lorda : t.tmer));
    LB_D_TOTSCO->setText(importo(vendita ? t.sconto_lordo : t.sconto_netto));
    LB_D_TOTSPE->setText(importo(vendita ? t.spese_lorde : t.tspe));
    PN_D_TOTVEN->setText(vendita ? importo(t.totale_vendita) : QString());
}

namespace {

// "@ZE 999.999.999,999" trimmed, without the trailing decimal zeros.
QString quantita(double v)
{
    return Senza_zeri_decimali(Formatta_picture(v, {.picture = QStringLiteral("@ZE 999.999.999,999"), .decimali = 3}));
}

// A discount with "@ZE 99,99", trimmed, without the trailing decimal zeros.
QString scontoRiga(double v)
{
    return Senza_zeri_decimali(Formatta_picture(v, {.picture = QStringLiteral("@ZE 99,99"), .decimali = 2}));
}

} // namespace

// Shares the five panels out among the deposits and writes each number in its caption's property,
// where the clicks and the stock figures look for it. A 0 there marks a panel without a deposit.
void TFM_GESMOV::Didascalie_depositi()
{
    // The movement's deposit first (its name as the combo shows it), then
    // the others in number order.
    for (QLabel *l : LB_GIAATT) {
        l->clear();
        l->setProperty("deposito", 0);
    }
    Tabella &mag = m_mov->Tabella_di(QStringLiteral("TAB_MAG"));
    mag.GoTop();
    if (mag.Eof() || mag.GetTrimString("DEPOSITI").toUpper() != u"S")
        return;
    ui::ComboBox *combo = CB_DEP_ESCE->isEnabled() ? CB_DEP_ESCE : CB_DEP_ENTRA;
    const int scelto = combo->currentIndex();
    std::vector<int> ordine;
    // With deposit 7 chosen the order is 7, 1, 2, 3, 4; with none chosen it is 1 to 5. The loop
    // below skips the chosen deposit so that it does not appear twice.
    if (scelto >= 1 && scelto <= 32)
        ordine.push_back(scelto);
    for (int d = 1; d <= 32 && ordine.size() < 5; ++d)
        if (d != scelto)
            ordine.push_back(d);
    for (size_t i = 0; i < 5 && i < ordine.size(); ++i) {
        // The item's first two characters are left out and the next thirty, trimmed, are used as
        // the caption.
        LB_GIAATT[i]->setText(combo->itemText(ordine[i]).mid(2, 30).trimmed());
        LB_GIAATT[i]->setProperty("deposito", ordine[i]);
    }
}

// Answers null both when campaigns are not counted and when their table could not be opened.
// Callers pass the result on as it is.
Tabella *TFM_GESMOV::Campagne()
{
    return m_qta_campagna && m_campadet->IsOpen() ? m_campadet.get() : nullptr;
}

// Fills the panels under the grid for one line; 0 is a line still being added. Everything is
// emptied first, so that each early return leaves blanks and not the figures of the line shown
// before.
void TFM_GESMOV::Informazioni_riga(uint32_t recno)
{
    Movimento_magazzino &m = *m_mov;
    for (QLabel *l : {LB_D_ELIMINATO, LB_D_DESCRIZIONE, LB_D_GIATOT, LB_D_IMPEGNATO, LB_D_ORDINATO, LB_D_QTADIS,
                      LB_D_SCONTI, LB_D_SCONTOMEDIO, LB_D_RIGA, LB_D_ORDINE, LB_D_PREIVA, LB_D_UBICAZIONE,
                      LB_D_UBICAZIO_2, LB_D_CLASCONTI, LB_D_MERCI, LB_D_NOTE, LB_D_FATTURATA, LB_D_QTACAM})
        l->clear();
    for (QLabel *l : LB_D_GIAATT)
        l->clear();
    PN_TOTVEN->setText(m.Vendita_dettaglio() ? QStringLiteral("TOTALE VENDITA") : QString());
    Aggiorna_totali();
    TB_TELAIO->setVisible(false);
    LB_D_VTOTQTA->setText(Senza_zeri_decimali(
        Formatta_picture(m.totali.qta_totale, {.picture = QStringLiteral("@ZE 999.999.999.999,999"), .decimali = 3})));
    if (!m.Aperto())
        return;
    Tabella &b = m.Buffer();
    LB_D_RIGA->setText(recno == 0
                           ? QStringLiteral("Nuovo")
                           : Numero_con_spazi(recno, 4) + QStringLiteral(" di ") + Numero_con_spazi(b.RecCount(), 4));
    if (recno == 0 || recno > b.RecCount())
        return;
    b.Go(recno);
    if (b.GetInteger("ELIMINATO") == 1)
        LB_D_ELIMINATO->setText(QStringLiteral("**** ELIMINATO ****"));
    if (b.GetTrimString("FATTURATA").toUpper() == u"S")
        LB_D_FATTURATA->setText(QStringLiteral("**** FATTURATO ****"));
    LB_D_DESCRIZIONE->setText(b.GetTrimString("DESC"));
    LB_D_NOTE->setText(b.GetTrimString("NOTE").trimmed());
    // The frame page opens on a vehicle line with its frame.
    TB_TELAIO->setVisible(b.GetTrimString("TIPO").toUpper() == u"M" && !b.GetTrimString("TELAIO").isEmpty() &&
                          b.GetInteger("RECTEL") > 0);
    // The revenue account with its name in the chart.
    if (const int mmcc = b.GetInteger("MMCC_MERCI"), ssss = b.GetInteger("SSSS_MERCI"); mmcc > 0 && ssss > 0) {
        // Opened at the first line that has an account and then kept open. If it cannot be opened,
        // null is passed to the search instead of a closed table.
        if (!m_piacon->IsOpen()) {
            Tabella catalogo(QStringLiteral("TABM2"));
            Apri_archivi(false, {m_piacon.get()}, {}, catalogo, true);
        }
        Conto_cercato merci{.piacon = m_piacon->IsOpen() ? m_piacon.get() : nullptr,
                            .clienti = &m.Tabella_di(QStringLiteral("CLIENTI")),
                            .fornitor = &m.Tabella_di(QStringLiteral("FORNITOR")),
                            .mmcc = mmcc,
                            .ssss = ssss,
                            .tipo = QStringLiteral("P")};
        const QString conto = QString::number(mmcc) + QStringLiteral("/") + QString::number(ssss);
        LB_D_MERCI->setText(Trova_conto(merci) > 0 ? conto + QStringLiteral(" ") + merci.nome
                                                   : conto + QStringLiteral(" *** INESISTENTE ***"));
        // Puts the buffer back on the line before more of its fields are read, whatever the
        // account search did in between.
        b.Go(recno);
    }
    const QString tipo = b.GetTrimString("TIPO").toUpper();
    const QString codice = b.GetTrimString("ARTICOLO");
    const int recart = b.GetInteger("RECART");
    double giacenza = 0, impegnato = 0, ordinato = 0, campagna = 0;
    // Stock figures exist for articles and vehicles tied to their record. Any other line keeps the
    // four zeros, and its availability of 0 is coloured like a shortage.
    if ((tipo == u"A" || tipo == u"M") && recart > 0) {
        Tabella &a = m.Tabella_di(tipo == u"A" ? QStringLiteral("ARTICOLI") : QStringLiteral("MEZZI"));
        a.Go(uint32_t(recart));
        if (!a.Eof()) {
            giacenza = a.GetDouble("GIACENZA");
            // The quantity reserved for production is added for articles, and only where the table
            // has that field. The sum is then rounded to three decimals, which removes the tiny
            // remainders that adding fractions leaves.
            impegnato = a.GetDouble("IMPEGNATO") +
                        (tipo == u"A" && a.FieldNum("IMPE_PROD") > 0 ? a.GetDouble("IMPE_PROD") : 0.0);
            impegnato = Arrotonda(3, impegnato);
            ordinato = a.GetDouble("ORDINATO");
            const auto testo = [&a](const char *campo) {
                return a.FieldNum(campo) > 0 ? a.GetTrimString(campo) : QString();
            };
            if (tipo == u"A") {
                Quantita_in_campagna(codice, Data_testo(ME_DATA_REG->date()), campagna, Campagne(), true);
                LB_D_UBICAZIONE->setText(testo("UBICAZIONE"));
                LB_D_UBICAZIO_2->setText(testo("UBICAZIO_2"));
                LB_D_CLASCONTI->setText(testo("CLASCONTI"));
            }
        }
        // Deposit quantities: the chosen deposit first, then the others in order.
        Tabella &mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
        mag.GoTop();
        if (!mag.Eof() && mag.GetTrimString("DEPOSITI").toUpper() == u"S") {
            double q[32] = {};
            Quantita_depositi(tipo, codice, m.Tabella_di(QStringLiteral("DEPOSITI")), q, true);
            // The captions are shared out again before the quantities are written, because each
            // figure is matched to its panel through the number just stored there. Deposit d is at
            // place d - 1 of the array.
            Didascalie_depositi();
            for (int i = 0; i < 5; ++i)
                if (const int d = LB_GIAATT[i]->property("deposito").toInt(); d >= 1 && d <= 32)
                    LB_D_GIAATT[i]->setText(quantita(q[d - 1]));
        }
    }
    LB_D_GIATOT->setText(quantita(giacenza));
    LB_D_IMPEGNATO->setText(quantita(impegnato));
    LB_D_ORDINATO->setText(quantita(ordinato));
    LB_D_QTACAM->setText(quantita(campagna));
    // What is in stock plus what is on order, less what is reserved and what is in campaigns: 10 +
    // 5 - 3 - 2 gives 10. The colour below turns favourable above 0, so exactly 0 counts as not
    // available.
    const double disponibile = Arrotonda(3, giacenza + ordinato - impegnato - campagna);
    LB_D_QTADIS->setText(quantita(disponibile));
    QPalette p = PN_QTADIS->palette();
    p.setColor(QPalette::Window, disponibile > 0 ? QColor(223, 238, 223) : QColor(255, 207, 206));
    PN_QTADIS->setPalette(p);
    QStringList sconti;
    for (const char *c : {"SCONTO1", "SCONTO2", "SCONTOLIST"})
        if (b.GetDouble(c) != 0)
            sconti << scontoRiga(b.GetDouble(c));
    // The discounts that are not zero, joined in order: 10 and 5 with no third one show as 10+5.
    // The next label gives the single discount that amounts to the same.
    LB_D_SCONTI->setText(sconti.join(u'+'));
    const double medio = Sconto_equivalente(b.GetDouble("SCONTO1"), b.GetDouble("SCONTO2"), b.GetDouble("SCONTOLIST"));
    if (medio > 0)
        LB_D_SCONTOMEDIO->setText(quantita(medio));
    if (b.GetInteger("ORDINE") > 0) {
        QString ordine = Numero_con_spazi(b.GetInteger("ORDINE"), 6);
        if (!b.GetTrimString("SIGLAORD").isEmpty())
            ordine += QStringLiteral("/") + b.GetTrimString("SIGLAORD");
        LB_D_ORDINE->setText(ordine + QStringLiteral(" del ") + b.GetDateString("DATAORD"));
    }
    if (b.GetDouble("PREIVA") != 0)
        LB_D_PREIVA->setText(Formatta_picture(
            b.GetDouble("PREIVA"), {.picture = QStringLiteral("@ZE 999.999.999,99"), .decimali = 2, .trim = false}));
}

// Looks for the code of a line in the archive of its kind and returns it, or an empty text if
// nothing was chosen. The argument ordine is 1 to search by code and 2 by description. The line is
// made current again before returning, since the searches open lists and read other tables.
QString TFM_GESMOV::Cerca_codice_riga(uint32_t r, const QString &testo, int ordine)
{
    Movimento_magazzino &m = *m_mov;
    Tabella &b = m.Buffer();
    b.Go(r);
    const QString tipo = b.GetTrimString("TIPO").toUpper();
    QString codice = testo;
    int scelto = 0;
    m_scelta_multipla = false;
    if (tipo == u"M") {
        Tabella &mezzi = m.Tabella_di(QStringLiteral("MEZZI"));
        scelto = Apri_lista_mezzi(mezzi, nullptr, testo, ordine, false, false);
        if (scelto > 0)
            codice = mezzi.GetTrimString("CODICE").toUpper();
    } else if (tipo == u"V") {
        Articolo_vario_cercato v{.codice = testo, .ordine = ordine, .artvar = &m.Tabella_di(QStringLiteral("ARTVAR"))};
        scelto = Cerca_articolo_vario(v);
        // The first try is silent; the list opens only if the text does not lead straight to a
        // free code.
        if (scelto <= 0) {
            v.lista = true;
            scelto = Cerca_articolo_vario(v);
        }
        if (scelto > 0)
            codice = v.codice_trovato;
    } else {
        // By the search mode of the codes band, the stock of the deposit the
        // movement takes from (else the one it fills).
        Ricerca_articolo_riga ricerca = Ricerca_articolo_documento(m);
        ricerca.modo = m_modo_ricerca;
        ricerca.listino = CB_LISTINO->currentIndex() + 1;
        ricerca.deposito = CB_DEP_ESCE->isEnabled() ? CB_DEP_ESCE->currentIndex() : CB_DEP_ENTRA->currentIndex();
        ricerca.ordine = ordine;
        ricerca.scelta_multipla = true;
        // No substitutes on a load or for a supplier.
        ricerca.sostituti = !(m.causale.tipo == u"C" || m.causale.tipo == u"M") && m.causale.cli_for != u"F";
        scelto = Cerca_articolo_riga(codice, ricerca);
        // A negative answer means that several articles were chosen together. The first fills this
        // line, and the mark tells Riempi_riga to bring in the others; it was lowered at the
        // start, so a search in another archive cannot leave it up.
        m_scelta_multipla = scelto < 0;
    }
    b.Go(r);
    // Zero alone means no choice. The negative answer of a multiple choice also carries a code and
    // must pass.
    return scelto != 0 ? codice : QString();
}

void TFM_GESMOV::Riempi_riga(uint32_t r)
{
    // The line filled from the code just written in it.
    Movimento_magazzino &m = *m_mov;
    m.Buffer().Go(r);
    Tabella &b = m.Buffer();
    const QString speciale = Codice_riga_speciale(b.GetTrimString("ARTICOLO"));
    const bool cliente = m.causale.cli_for == u"C";
    // A .2 code is a charge for customers alone. On other movements it was searched like any code,
    // so here it is filled from its archive data.
    const bool di_spesa = speciale == u".1" || speciale == u".3" || speciale == u".5" || (speciale == u".2" && cliente);
    // A line that had a code starts again (a charge line only for another code).
    if (m_riga_esistente && !m_codice_precedente.isEmpty() &&
        (!di_spesa || m_codice_precedente != b.GetTrimString("ARTICOLO").toUpper())) {
        Svuota_riga(b, r, {QStringLiteral("TIPO"), QStringLiteral("ARTICOLO")});
        b.Go(r);
    }
    if (di_spesa) {
        // A charge line: the account of its kind, a free line.
        std::pair<int, int> conto{0, 0};
        // Each kind of charge has its own account. A .3 line is text and keeps 0 and 0, which
        // leaves it without an account.
        if (speciale == u".1" || speciale == u".5")
            conto = Conto_spesa_prelievo(m.causale.cli_for, speciale);
        else if (speciale == u".2")
            conto = Conto_merci_spesa(m.Tabella_di(QStringLiteral("TAB_MAG")), m.causale.cli_for, speciale);
        b.Go(r);
        b.ReplaceDouble("MMCC_MERCI", conto.first);
        b.ReplaceDouble("SSSS_MERCI", conto.second);
        // Charge lines become kind V whatever kind the line had, so that the rest of the form
        // treats them as free lines and not as articles to look up in stock.
        b.ReplaceString("TIPO", QStringLiteral("V"));
        b.Commit();
    }
    // Reads the bar code's price and empties the member in one step, so the price serves for this
    // line alone. Above 0 it takes the place of the price from the article's data.
    const double prezzo = std::exchange(m_prezzo_codice, 0.0);
    if (prezzo > 0)
        m.Dati_articolo_prezzo_codice(prezzo);
    else
        m.Dati_articolo_riga(false);
    // The quick entry waits for the event loop, because this method runs while the grid is still
    // finishing the writing of the cell.
    if (m.Inserimento_rapido() && m.Buffer().GetTrimString("TIPO").toUpper() == u"A")
        QTimer::singleShot(0, this, [this] { Inserimento_rapido(); });
    if (std::exchange(m_scelta_multipla, false))
        QTimer::singleShot(0, this, [this, r] {
            // The other chosen articles after the lines, this one current again.
            Importa_righe(Qt::Key_W, false);
            if (r <= m_mov->Buffer().RecCount())
                DBG_MOV->goToRow(int(r) - 1, DBG_MOV->columnByName(QStringLiteral("DBG_MOVARTICOLO")));
        });
}

// Checks the description, and for some lines also fills them. An empty text on a charge line opens
// the list of ready comments; a text on a line without a code is used to search for one; on a line
// that has a code any text is accepted.
bool TFM_GESMOV::Controlla_descrizione(uint32_t r, QString &testo)
{
    Movimento_magazzino &m = *m_mov;
    Tabella &b = m.Buffer();
    b.Go(r);
    const QString speciale = Codice_riga_speciale(b.GetTrimString("ARTICOLO"));
    if ((speciale == u".1" || speciale == u".2" || speciale == u".3" || speciale == u".5") &&
        testo.trimmed().isEmpty()) {
        // A comment of the charge line: its texts, VAT code, amounts, account.
        Parametri_lista_commenti c{.codice = speciale};
        const bool scelto = Apri_lista_commenti(c);
        b.Go(r);
        if (!scelto)
            return false;
        // Each kind of charge uses its own part of the comment: .1 and .5 take the amount, .2
        // takes price and quantity, and .3 takes neither, nor a VAT code or an account.
        const bool importo = speciale == u".1" || speciale == u".5", spesa_2 = speciale == u".2";
        const QString iva = speciale == u".3" ? QString() : c.aliquota;
        double prezzo = spesa_2 && c.prezzo != 0 ? c.prezzo : 0;
        double valore = importo && c.importo != 0 ? c.importo : 0;
        const bool conto = speciale != u".3" && c.mmcc_merci >= 1 && c.ssss_merci >= 1;
        // A negative answer for the VAT code is counted as 0, so the VAT-inclusive values below
        // equal the net ones.
        const double aliquota = std::max(0.0, Aliquota_iva(m.Tabella_di(QStringLiteral("TAB_IVA")), iva));
        Tabella &mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
        mag.GoTop();
        // With SCORPORO set to S the comment's values are taken as including VAT, and the tax is
        // removed before they are stored as net. With a rate of 0 there is nothing to take out.
        if (!mag.Eof() && mag.GetTrimString("SCORPORO").toUpper() == u"S" && aliquota > 0) {
            prezzo = Scorporo_iva(4, prezzo, aliquota, 0.000049);
            valore = Scorporo_iva(2, valore, aliquota, 0.0049);
        }
        // Adds the VAT, rounded to two decimals, to a net value: 100 at 22 gives 122. It is
        // applied after the removal above, so both columns start from the same net figure.
        const auto ivato = [aliquota](double v) { return Arrotonda(2, v + Calcola_percentuale(2, v, aliquota)); };
        b.Go(r);
        b.ReplaceString("IVA", iva);
        b.ReplaceDouble("QTA", spesa_2 && c.qta > 0 ? c.qta : 0);
        b.ReplaceDouble("PREZZO", prezzo);
        b.ReplaceDouble("PREIVA", ivato(prezzo));
        b.ReplaceDouble("IMPORTO", valore);
        b.ReplaceDouble("IMPIVA", ivato(valore));
        b.ReplaceDouble("MMCC_MERCI", conto ? c.mmcc_merci : 0);
        b.ReplaceDouble("SSSS_MERCI", conto ? c.ssss_merci : 0);
        b.Commit();
        testo = c.desc;
        // The further texts go at the end of the buffer, and so follow their charge only if it is
        // the last line. On an earlier line they are not kept, as they would end up beside
        // something else.
        if (r == b.RecCount())
            m_testi_commento = {c.desc1, c.desc2};
        return true;
    }
    if (!b.GetTrimString("ARTICOLO").isEmpty())
        return true;
    // A line without code: the code found by the description fills it.
    const QString codice = Cerca_codice_riga(r, testo.trimmed().toUpper(), 2);
    if (codice.isEmpty())
        return false;
    b.Go(r);
    // The code is written here, outside the grid, so the steps the grid would take after a code
    // have to be called by hand.
    b.ReplaceString("ARTICOLO", codice);
    b.Commit();
    // Tells Riempi_riga that the line had no code before, so that it is filled without being
    // blanked first.
    m_riga_esistente = false;
    Riempi_riga(r);
    b.Go(r);
    // The cell being checked is still the description, and what is returned in testo will be
    // written to it. It must therefore be the found article's description and no longer the words
    // searched for.
    testo = b.GetTrimString("DESC");
    return true;
}

void TFM_GESMOV::Accoda_commenti()
{
    // The comment's second and third texts, descriptive lines after the last.
    Tabella &b = m_mov->Buffer();
    const uint32_t r = b.RecNo();
    bool aggiunte = false;
    // The waiting list is emptied as it is read, so the next description written does not append
    // the same texts again. Blank texts add no line.
    for (const QString &testo : std::exchange(m_testi_commento, {})) {
        if (testo.trimmed().isEmpty())
            continue;
        b.AppendBlank();
        b.ReplaceString("TIPO", QStringLiteral("V"));
        b.ReplaceString("ARTICOLO", QStringLiteral(".3"));
        b.ReplaceString("DESC", testo.trimmed());
        b.Commit();
        aggiunte = true;
    }
    b.Go(r);
    // The grid is still busy with the cell that led here, so its reload is put off to the event
    // loop. By then lines may have gone, hence the test on the record number.
    if (aggiunte)
        QTimer::singleShot(0, this, [this, r] {
            DBG_MOV->reload();
            if (r <= m_mov->Buffer().RecCount())
                m_mov->Buffer().Go(r);
        });
}

// Gives code and kind of the current line to the clicks on the panels. It answers false while a
// cell is open or no line is current, so a click cannot open a card on a line that is still being
// typed.
bool TFM_GESMOV::Riga_del_pannello(QString &codice, QString &tipo)
{
    Movimento_magazzino &m = *m_mov;
    if (!m.Aperto() || DBG_MOV->editorOpen() || Riga_corrente() == 0)
        return false;
    Tabella &b = m.Buffer();
    codice = b.GetTrimString("ARTICOLO");
    tipo = b.GetTrimString("TIPO").toUpper();
    return true;
}

// The number is passed on as the kind of summary: 1 for reserved, 2 for on order, 3 for campaigns.
// Campaigns depend on the day, so the movement's date goes along just for 3.
void TFM_GESMOV::IMPARTClick(int genere)
{
    QString codice, tipo;
    if (Riga_del_pannello(codice, tipo) && Apri_riepilogo)
        Apri_riepilogo(codice, tipo, genere == 3 ? ME_DATA_REG->text() : QString(), genere);
}

// Opens the card for articles alone, and when the hook is set. The deposit is passed on only if
// the warehouse keeps deposits; otherwise it becomes 0, the same value that the total stock panel
// sends.
void TFM_GESMOV::ARTSTAMOVClick(int deposito)
{
    QString codice, tipo;
    if (!Riga_del_pannello(codice, tipo) || tipo != u"A" || !Apri_scheda_articolo)
        return;
    Tabella &mag = m_mov->Tabella_di(QStringLiteral("TAB_MAG"));
    mag.GoTop();
    const bool depositi = !mag.Eof() && mag.GetTrimString("DEPOSITI").toUpper() == u"S";
    Apri_scheda_articolo(codice, depositi ? deposito : 0, 0, 0, false);
}

void TFM_GESMOV::CLIARTSTAMOVClick()
{
    const Movimento_magazzino &m = *m_mov;
    const QString &scelta = m.causale.cli_for;
    QString codice, tipo;
    if (!Riga_del_pannello(codice, tipo) || tipo != u"A" || !Apri_scheda_articolo || m.testata.mmcc <= 0 ||
        m.testata.ssss <= 0 || (scelta != u"C" && scelta != u"F"))
        return;
    Apri_scheda_articolo(codice, 0, m.testata.mmcc, m.testata.ssss, scelta == u"F");
}

// Lets the user into the lines when causal, sheet and partner are not only filled but equal to
// those applied. A code typed over an accepted one, and not yet checked, stops the user here, so
// that lines are not priced on the terms of another party.
bool TFM_GESMOV::Puo_entrare_corpo()
{
    Movimento_magazzino &m = *m_mov;
    // Gives the message, puts the cursor on the field and returns false, so a test can end the
    // method in one statement.
    const auto manca = [this](const QString &cosa, const QString &campo) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare ") + cosa +
                         QStringLiteral(" prima di accedere al dettaglio del documento"));
        Focus(campo);
        return false;
    };
    if (m.causale.codice <= 0 || m.causale.codice != int(AE_CAUSALE->value()))
        return manca(QStringLiteral("la causale"), QStringLiteral("AE_CAUSALE"));
    const bool officina = m.causale.officina == u"S" || m.causale.officina == u"T";
    const int scheda = int(AE_N_LAVOFFIC->value());
    // A coupon number of 0 passes this test when the header also holds 0, and is caught by the
    // next one with its own wording. For a job sheet 0 is refused here.
    if (officina && (scheda != m.testata.n_lavoffic || (m.causale.officina == u"S" && scheda == 0)))
        return manca(QStringLiteral("il n° scheda officina"), QStringLiteral("AE_N_LAVOFFIC"));
    if (m.causale.officina == u"T" && scheda == 0)
        return manca(QStringLiteral("il n° tagliando"), QStringLiteral("AE_N_LAVOFFIC"));
    const int mmcc = int(AE_MMCC->value()), ssss = int(AE_SSSS->value());
    if (!m.causale.cli_for.isEmpty() && (mmcc <= 0 || ssss <= 0 || mmcc != m.testata.mmcc || ssss != m.testata.ssss))
        return manca(m.causale.cli_for == u"C" ? QStringLiteral("il Cliente") : QStringLiteral("il Fornitore"),
                     QStringLiteral("AE_MMCC"));
    SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per ritornare alla pagina iniziale"));
    // The deposit may have been changed in the header since the last visit, so the panels are
    // shared out again at each entry.
    Didascalie_depositi();
    // The header discounts as typed go into the running totals.
    m.testata.sconto1 = AE_SCONTO1->value();
    m.testata.sconto2 = AE_SCONTO2->value();
    m.testata.scontopag = AE_SCONTOPAG->value();
    m.Calcola_totali();
    Aggiorna_totali();
    return true;
}

ui::WorkGrid *TFM_GESMOV::Griglia() const
{
    return DBG_MOV;
}

// Saves the movement and makes the form ready for the next one. If the save is refused, grid,
// status texts and buttons come back as they were, and the cursor goes to the field that the
// movement names as the cause. After a success the form is cleared, so whatever needs the saved
// data must run before that.
void TFM_GESMOV::Salva()
{
    Leggi_testata();
    TB_TASTI->setEnabled(false);
    TB_CONF->setEnabled(false);
    // The grid is detached while the movement works on its buffer, so that moving through the
    // records does not make it redraw or fill the panels.
    DBG_MOV->attachTable(nullptr);
    const QString stato0 = SB_INFO->panelText(0), stato1 = SB_INFO->panelText(1);
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica documento in corso ..."));
    // Noted before the save, since the step that follows a saved movement needs to know whether it
    // was a new one or a changed one.
    const bool era_caricato = Caricato;
    bool ok = false;
    {
        // The hourglass through the save; keys and clicks meanwhile are lost.
        ui::LongOperation attesa(QString(), SB_INFO, true);
        m_mov->stato = [this](const QString &t) { SB_INFO->setPanelText(0, t); };
        ok = m_mov->Salva();
        // The hook refers to this form's status bar and is taken away as soon as the save is over.
        m_mov->stato = {};
    }
    TB_TASTI->setEnabled(true);
    TB_CONF->setEnabled(true);
    if (!ok) {
        DBG_MOV->attachTable(&m_mov->Buffer());
        SB_INFO->setPanelText(0, stato0);
        SB_INFO->setPanelText(1, stato1);
        if (!m_mov->campo_errore.isEmpty())
            Focus(m_mov->campo_errore);
        return;
    }
    const Movimento_magazzino &m = *m_mov;
    Registrato(QStringLiteral("Movimento"), m.testata.numero, m.testata.data);
    const bool vendita = m.Vendita_dettaglio();
    if (m_totaliiva && vendita) {
        const Totali_movimento &t = m.totali;
        Riepilogo_totali righe;
        righe.riga(QStringLiteral("TOTALE IMPONIBILE"), t.timp, QStringLiteral("+"))
            .riga(QStringLiteral("TOTALE IVA"), t.tiva, QStringLiteral("+"))
            .riga(QStringLiteral("TOTALE DOCUMENTO"), t.tgen, QStringLiteral("="))
            .vuota()
            .riga(QStringLiteral("* RIEPILOGO PER CODICI IVA *"), 0, QStringLiteral("C"))
            .vuota();
        // Up to six VAT codes, each with taxable value and tax added and rounded to two decimals.
        // An unused place gives an empty row with a value of 0.
        for (int k = 0; k < 6; ++k)
            righe.riga(t.iva[k], t.iva[k].isEmpty() ? 0 : Arrotonda(2, t.imponibile[k] + t.imposta[k]), QString());
        Apri_riepilogo_totali(righe);
    }
    Riapri_archivi_movimento(*m_mov);
    // The next counter sale starts with the same causal.
    const int stessa_causale = m_passacorpo && vendita && m.causale.cli_for.isEmpty() ? m.causale.codice : 0;
    Dopo_salvataggio_movimento(*this, era_caricato);
    // From here the saved movement is gone from memory. The totals window, the step after saving
    // and the causal to repeat have all been dealt with above for that reason.
    Azzera_variabili(true);
    if (stessa_causale > 0)
        Dati_causale(stessa_causale, true);
}

// Deletes the loaded movement after the bars are passed: not yet posted to the accounts, of a type
// this form handles, and confirmed. A receipt asks for more. Nothing is written before the last
// confirmation, so every earlier return leaves the movement loaded as it was.
void TFM_GESMOV::Elimina()
{
    if (!Caricato)
        return;
    if (m_mov->Contabilizzato()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Movimento già contabilizzato. Impossibile effettuare modifiche"));
        Focus(QStringLiteral("ME_DATA_REG"));
        return;
    }
    Movimento_magazzino &m = *m_mov;
    if (m.causale.tipo.size() != 1 || !QStringLiteral("MCSVJ").contains(m.causale.tipo)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Movimento non modificabile"));
        Focus(QStringLiteral("ME_DATA_REG"));
        return;
    }
    // A retail receipt: deleted with or without its cancellation on the register.
    bool annulla = false;
    if (m.Cassa_attiva()) {
        // Answer 1 gives up, 3 also cancels the receipt on the register, and any other answer
        // deletes the movement without touching the register. Both ways of deleting go on to the
        // administrator's password.
        const int scelta = Chiedi_eliminazione_scontrino();
        if (scelta == 1) {
            Focus(QStringLiteral("ME_DATA_REG"));
            return;
        }
        if (scelta == 3) {
            const QString numero = ED_SCO_N->text().trimmed();
            // The receipt number must fill all eight characters and hold no comma or semicolon.
            if (numero.size() != 8 || numero.contains(u',') || numero.contains(u';')) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! N° Scontrino non specificato o errato."));
                Focus(QStringLiteral("ED_SCO_N"));
                return;
            }
            if (!ME_SCO_D->date().isValid()) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Inserire la data dello Scontrino."));
                Focus(QStringLiteral("ME_SCO_D"));
                return;
            }
            // A receipt dated after the movement it belongs to is refused; the same day is
            // accepted.
            if (ME_SCO_D->date() > ME_DATA_REG->date()) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Data Scontrino incongruente."));
                Focus(QStringLiteral("ME_SCO_D"));
                return;
            }
            // Number and date go into the header by hand because Leggi_testata is not called on
            // this path, and the values typed just now would not otherwise reach the movement.
            m.testata.sco_n = numero;
            m.testata.sco_d = ME_SCO_D->date();
            annulla = Verifica_scontrino_precedente(m.Cassa());
        }
        if (!Richiesta_password_amministratore(
                QString(), QStringLiteral("ATTENZIONE !\n\nOperazione consentita solo all'Amministratore di Sistema"),
                PSW_AMMINISTRATORE, QString()))
            return;
    }
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nEliminazione Movimento. Confermi ?"),
                        QStringLiteral(" Elimina "), 292) != Si)
        return;
    // Set only after the confirmation, and also when it is false, so that an earlier attempt given
    // up halfway does not leave a cancellation pending.
    m.annulla_scontrino = annulla;
    TB_TASTI->setEnabled(false);
    const QString stato0 = SB_INFO->panelText(0), stato1 = SB_INFO->panelText(1);
    const auto stato = [this](const char *testo) {
        SB_INFO->setPanelText(0, QString::fromLatin1(testo));
        SB_INFO->setPanelText(1, QStringLiteral(" Attendere"));
    };
    stato(" Verifica Lock in corso");
    DBG_MOV->attachTable(nullptr);
    std::optional<ui::BusyCursor> attesa(std::in_place);
    // The movement calls back when it passes from checking the locks to deleting, and the status
    // text changes at that point.
    const bool eliminato = m_mov->Elimina([&stato] { stato(" Eliminazione Documento in corso"); });
    attesa.reset();
    TB_TASTI->setEnabled(true);
    // A refused deletion puts back the status texts and the grid, with the movement still loaded.
    if (!eliminato) {
        SB_INFO->setPanelText(0, stato0);
        SB_INFO->setPanelText(1, stato1);
        DBG_MOV->attachTable(&m_mov->Buffer());
        Focus(QStringLiteral("ME_DATA_REG"));
        return;
    }
    // The tables stay open with the form and every read refreshes them, so
    // there is nothing to reopen: the form is simply cleared.
    Azzera_variabili(true);
}

// Goes to the next or previous stored movement, from a loaded one only. Three ends are possible:
// given up, which clears the form; found, which loads it; or none left, which keeps the present
// movement.
void TFM_GESMOV::Scorri(int verso)
{
    if (!Caricato)
        return;
    DBG_MOV->attachTable(nullptr);
    // Esc while records are passed over asks whether to give up.
    bool abbandonato = false;
    uint32_t trovato = 0;
    {
        ui::LongOperation attesa(QStringLiteral(" Movimenti "), SB_INFO);
        // The step answers true when the user gives up, and the answer is also kept in
        // abbandonato. Without it a 0 could not tell a search that was stopped from the end of the
        // archive.
        trovato = m_mov->Scorri(verso, [&] { return abbandonato = attesa.step(); });
    }
    if (abbandonato) {
        Azzera_variabili(true);
        return;
    }
    if (trovato > 0) {
        // With false the header is not blanked between one movement and the next, as the new one
        // is about to overwrite it.
        Carica_dati(trovato, false);
        return;
    }
    // The end of the archive keeps the movement loaded as it is.
    DBG_MOV->attachTable(&m_mov->Buffer());
    Mostra_messaggio(verso > 0 ? QStringLiteral("Ultimo Movimento.") : QStringLiteral("Primo Movimento."));
}

// The stock check goes off only with the administrator's password.
void TFM_GESMOV::PN_QTADblClick()
{
    if (!Controllo_giacenza)
        Controllo_giacenza = true;
    else if (Richiesta_password_amministratore(
                 QString(),
                 QStringLiteral("ATTENZIONE !\n\nPer disabilitare il controllo sulla giacenza\nbisogna inputare la "
                                "password."),
                 PSW_AMMINISTRATORE, QString()))
        Controllo_giacenza = false;
}

// Shows the full totals of the movement as it stands, without saving it. The header is read first
// so that discounts just typed count.
void TFM_GESMOV::Totale()
{
    Leggi_testata();
    Movimento_magazzino &m = *m_mov;
    // The tool bar is closed during the calculation and opened again whatever its result, so no
    // other command can start in between.
    TB_TASTI->setEnabled(false);
    // The movement's own status texts come back when the total is done.
    const QString movimento = SB_INFO->panelText(0), stato = SB_INFO->panelText(1);
    SB_INFO->setPanelText(0, QStringLiteral(" Calcolo Totale Documento in corso"));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
    const bool ok = m.Totale_documento();
    SB_INFO->setPanelText(0, movimento);
    SB_INFO->setPanelText(1, stato);
    TB_TASTI->setEnabled(true);
    if (ok) {
        const Totali_movimento &t = m.totali;
        // "Totale Sconto (% 10+5)" from the header discounts as typed.
        QString sconti;
        // The fields are joined with single blanks, and simplified() then removes those left by
        // empty ones. With 10,00 and 5,00 and no third discount the text is 10,00 5,00, then 10 5
        // without the decimals, and finally 10+5.
        for (ui::AlignEdit *e : {AE_SCONTO1, AE_SCONTO2, AE_SCONTOPAG})
            sconti += (e->text() + QStringLiteral(" ")).trimmed() + QStringLiteral(" ");
        sconti = sconti.simplified();
        const QString etichetta_sconto =
            sconti.isEmpty() ? QStringLiteral("Totale Sconto")
                             : QStringLiteral("Totale Sconto (% ") +
                                   sconti.remove(QStringLiteral(",00")).replace(u' ', u'+') + QStringLiteral(")");
        Riepilogo_totali righe;
        righe.riga(QStringLiteral("Totale Merce"), t.tmer, QStringLiteral("+"))
            .riga(etichetta_sconto, t.tsco, QStringLiteral("-"))
            .riga(QStringLiteral("TOTALE NETTO"), t.tnet, QStringLiteral("="))
            .riga(QStringLiteral("Totale Spese"), t.tspe, QStringLiteral("+"))
            .riga(QStringLiteral("TOTALE IMPONIBILE"), t.timp, QStringLiteral("="))
            .riga(QStringLiteral("TOTALE IVA"), t.tiva, QStringLiteral("+"))
            .riga(QStringLiteral("TOTALE DOCUMENTO"), t.tgen, QStringLiteral("="))
            .vuota()
            .riga(QStringLiteral("Iva non Detraibile"), 0, QStringLiteral("-"))
            .riga(QStringLiteral("NETTO A PAGARE"), t.tgen, QStringLiteral("="))
            .vuota()
            .riga(QStringLiteral("Sconto incondizionato merce"), t.sconto_merce, QString())
            .riga(QStringLiteral("Totale omaggi"), t.omaggi, QString());
        Apri_riepilogo_totali(righe);
    }
    // The running totals again (the summary used the same fields).
    m.Calcola_totali();
    // Follows the recalculation above, so that the labels of the lines page show the running
    // figures again and not those of the full total.
    Aggiorna_totali();
}

} // namespace vorn
