/*
 * Builds and drives the customers' form: a header with code, name and card, the data pages, the
 * sub-table grids, the packaging and the turnover. The constructor creates fields, grids and named
 * work tables; formShow creates the work files and binds them to the grids; a load fills them from
 * the real tables, and a save hands them back together with the chart row under one registration.
 * Grid edits therefore stay in the work copies until the save. The search, workbook, clipboard and
 * web tools fill the same fields or copies, and a reset empties them and sets the buttons for a
 * new entry.
 */
#include "masterdata/clienti_fornitori/u_gescli.h"

#include "masterdata/clienti_fornitori/clienti_web.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/dati_fattura_elettronica.h"
#include "lib/anagrafiche/giacenze_negozi.h"
#include "lib/anagrafiche/saldi_conti.h"
#include "lib/anagrafiche/trova_articolo.h"
#include "lib/anagrafiche/uso_conti.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/controlli/senza_zeri.h"
#include "lib/documenti/base/prezzi.h"
#include "lib/documenti/carte_fedelta.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/documenti/sottoconti.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/controlli_personalizzati.h"
#include "lib/interfaccia/elenchi.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "lib/stampa/modelli_report.h"
#include "lib/stampa/stampa_codici.h"
#include "platform/ini/ini_file.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_hook.h"
#include "platform/ui/form_keys.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/services.h"
#include "platform/ui/work_grid.h"
#include "platform/xlsx/sheet_reader.h"

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QDate>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolTip>

#include <array>
#include <set>
#include <vector>

namespace vorn {

TFM_GESCLI *FM_GESCLI = nullptr;

namespace {

const QString kBloccato = QStringLiteral(" Cliente bloccato da altro utente");
// Recipient codes of the electronic invoice for customers not resident in Italy: this one for any
// foreign ISO code but SM, the next for SM. The save proposes them when the field is empty,
// demands them for class R and refuses both for residents.
const QString kIvaEstera = QStringLiteral("XXXXXXX");
const QString kSanMarino = QStringLiteral("2R4GTO8");
// First characters of an Italian VAT number by its office code.
const QString kIniziPartita = QStringLiteral("07654321");

// Each VAT filter exists twice, as an xBase expression and as SQL, and the lookup receives both.
// The two must select the same rows, so a condition changed in one has to be changed in the other.
const QString kFiltro_esenzione = QStringLiteral("!EMPTY(ESENZIONE) .AND. UPPER(ACC4)=\"V\"");
const QString kFiltro_esenzione_sql = QStringLiteral("((ESENZIONE IS NOT NULL) AND UPPER(ACC4)='V')");
// In xBase "$" tests whether the left text is contained in the right one, so ACC4 passes when it
// is V or blank; the SQL form spells the same choice as 'V' or NULL.
const QString kFiltro_agevolata = QStringLiteral(
    "UPPER(ACC4)$ \"V \" .AND. UPPER(RIGA1)<>\"RIT.\" .AND. UPPER(VENTILA)<>\"N\" .AND. !EMPTY(CODICE) .AND. "
    "!EMPTY(ALIQUOTA) .AND. UPPER(ACC5)<>\"S\" .AND. EMPTY(INDETRA)");
const QString kFiltro_agevolata_sql = QStringLiteral(
    "(UPPER(ACC4)='V' OR (ACC4 IS NULL)) AND (UPPER(RIGA1)<>'RIT.') AND (UPPER(VENTILA)<>'N') AND (CODICE IS NOT "
    "NULL) AND (ALIQUOTA IS NOT NULL) AND (UPPER(ACC5)<>'S') AND (INDETRA IS NULL)");

// Positions of the first four pages in the order the constructor creates them. A reset opens DA,
// and a refused save names the page holding the field to correct. The tab moves at the end of the
// constructor touch later pages and leave these numbers valid; a page inserted before them would
// not.
enum Pagina_cliente { DA = 0, AD = 1, CB = 2, DC = 3 };

// Starts from the descriptor shared by the account forms and sets what is particular to customers.
// The side-table list holds each name the form later asks for through Tabella_laterale, so a new
// lookup needs its table added here too.
Descrizione_scheda Descrizione_clienti()
{
    Descrizione_scheda d = TFM_ANAGRAFICA_CONTO::Descrizione_conto();
    d.nome_form = QStringLiteral("FM_GESCLI");
    d.titolo = QStringLiteral(" Gestione Clienti");
    d.tabella = QStringLiteral("CLIENTI");
    d.altre_tabelle = {
        QStringLiteral("TAB_AUT"),  QStringLiteral("PIACON"),   QStringLiteral("PIAPRO"),   QStringLiteral("CONDPAG"),
        QStringLiteral("TAB_ISO"),  QStringLiteral("TAB_IVA"),  QStringLiteral("TAB_NAZ"),  QStringLiteral("TIPOSTAT"),
        QStringLiteral("ZONE"),     QStringLiteral("TAB_REG"),  QStringLiteral("AGENTI"),   QStringLiteral("VETTORI"),
        QStringLiteral("COMUNI"),   QStringLiteral("CLIDESTI"), QStringLiteral("CLINOTE"),  QStringLiteral("CONDGRU"),
        QStringLiteral("CONDVEND"), QStringLiteral("CONDCLAS"), QStringLiteral("GRUPPI"),   QStringLiteral("ARTICOLI"),
        QStringLiteral("CLASSI"),   QStringLiteral("DESCLIST"), QStringLiteral("CLICARD"),  QStringLiteral("IMBCLI"),
        QStringLiteral("IMBALLI"),  QStringLiteral("LISTINI"),  QStringLiteral("CLSTOFAT"), QStringLiteral("DITTA"),
        QStringLiteral("ARTAGG")};
    d.bloccato = kBloccato;
    d.vuoto = QStringLiteral("ATTENZIONE ! Archivio Clienti vuoto.");
    d.elimina = QStringLiteral("Eliminazione cliente. Confermi ?");
    d.titolo_elimina = QStringLiteral(" Clienti ");
    return d;
}

// A number of a sub-grid through its field's picture; a zero is blank.
QString Testo_numero_sottogriglia(const QString &campo, double valore)
{
    // The chain below picks a row by position: 0 quantities, 1 discounts and commissions, 2
    // prices, 3 card totals, 4 packaging counts, 5 the id number. A row inserted in the middle
    // shifts these indices. A field outside the chain, such as NUMERO of the cards, is written as
    // a plain number, so its zero is visible.
    const struct
    {
        const char *picture;
        int decimali;
        bool senza_zeri;
    } *f = nullptr,
      formati[] = {{"@ZE 99.999.999,999", 3, true}, {"@ZE 99,99", 2, true},      {"@ZE 99.999.999,9999", 4, true},
                   {"@ZE 99.999.999,99", 2, false}, {"@ZE 999999999", 0, false}, {"@ZE 9999", 0, false}};
    // A discount is recognised by its prefix and a total length of 7, which means one digit after
    // SCONTO: SCONTO1 to SCONTO7 of the group conditions fit, SCONTO_1 of the data pages does not.
    if (campo == u"QTA")
        f = &formati[0];
    else if ((campo.startsWith(u"SCONTO") && campo.size() == 7) || campo == u"PROVVI" || campo == u"PROV_AGENT")
        f = &formati[1];
    else if (campo == u"PREZZO" || campo == u"PREZZONEW")
        f = &formati[2];
    else if (campo == u"TOTCAR" || campo == u"TOTUTI" || campo == u"TOTRES")
        f = &formati[3];
    else if (campo == u"GIACENZA" || campo == u"GIAINI")
        f = &formati[4];
    else if (campo == u"ID_NUM")
        f = &formati[5];
    else
        return QString::number(valore);
    const QString testo =
        Formatta_picture(valore, {.picture = QString::fromLatin1(f->picture), .decimali = f->decimali}).trimmed();
    // Quantities, percentages and prices also pass through Senza_zeri_decimali; card totals keep
    // the two decimals of their picture.
    return f->senza_zeri ? Senza_zeri_decimali(testo) : testo;
}

ui::GridColumn Colonna(const char *griglia, const char *campo, const QString &titolo, int larghezza, char tipo = 'C',
                       bool sola_lettura = false, bool maiuscolo = false)
{
    ui::GridColumn c;
    // The column name is grid plus field: "DBG_CVA" and "SCONTO1" give "DBG_CVASCONTO1". Code that
    // asks columnByName for such a name, like the discount repetition and the card grid, depends
    // on this joining.
    c.name = QString::fromLatin1(griglia) + QString::fromLatin1(campo);
    c.field = QString::fromLatin1(campo);
    c.caption = titolo;
    c.width = larghezza;
    c.type = tipo;
    c.readOnly = sola_lettura;
    c.upperCase = maiuscolo;
    if (tipo == 'N') {
        c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        // The display function keeps its own copy of the field name, since the column it is built
        // in is returned by value and the local one ends here.
        c.getText = [f = c.field](const QVariant &v) { return Testo_numero_sottogriglia(f, v.toDouble()); };
    } else if (tipo == 'D') {
        c.alignment = Qt::AlignCenter;
        c.inputMask = QStringLiteral("00.00.0000; "); // digits, none required
    }
    return c;
}

// The customer's box of the notes and turnover prints, from its record.
std::vector<std::pair<QString, QString>> Riquadro_cliente(const Tabella &t)
{
    // Joins the filled fields with one blank and skips the empty ones, so a missing DE_AGG1
    // between a name and DE_AGG2 leaves no double blank. The values come from the record the table
    // stands on: the caller must position it first.
    auto unisci = [&t](std::initializer_list<const char *> campi) {
        QStringList parti;
        for (const char *c : campi)
            if (!t.GetTrimString(c).isEmpty())
                parti << t.GetTrimString(c);
        return parti.join(QLatin1Char(' '));
    };
    return {{QStringLiteral("Cliente"), unisci({"RAG_SOC", "DE_AGG1", "DE_AGG2"})},
            {QStringLiteral("Indirizzo"), unisci({"INDIRIZZO", "LOCALITA"})},
            {QStringLiteral("Codice"),
             QString::number(t.GetLong("MMCC")) + QStringLiteral("/") + QString::number(t.GetLong("SSSS"))},
            {QStringLiteral("Partita Iva"), t.GetTrimString("COD_PARTIV")},
            {QStringLiteral("Cod. Fiscale"), t.GetTrimString("COD_FISCAL")},
            {QStringLiteral("Tel. Ufficio"), t.GetTrimString("TELUFF")},
            {QStringLiteral("Tel. Casa"), t.GetTrimString("TELEFONO")},
            {QStringLiteral("Cellulare"), t.GetTrimString("CELLULARE")},
            {QStringLiteral("Fax"), t.GetTrimString("TELEFAX")},
            {QStringLiteral("Email"), t.GetTrimString("EMAIL")}};
}

// A column under its band, with at most so many characters typed.
ui::GridColumn In_banda(ui::GridColumn c, int banda, int massimo = 0)
{
    c.band = banda;
    c.maxLength = massimo;
    return c;
}

// Both ends are allowed: with a maximum of 99.99 the value 99.99 passes, 100 and -1 are refused
// with the given message. The text itself is left as typed.
bool Numero_nei_limiti(QString &testo, double massimo, const QString &errore)
{
    const double v = Stringa_in_numero(testo);
    if (v < 0 || v > massimo) {
        Mostra_messaggio(errore);
        return false;
    }
    return true;
}

// The loop of an article-condition tool: Esc asks to leave, panel 1 tells
// how; ripristina puts both status texts back at the end.
struct Ciclo_condizioni
{
    ui::StatusBar *barra;
    bool ripristina;
    // Members are initialised in the order they are declared: barra comes first because these two
    // read it, and op comes last, so the texts saved are those shown before the long operation
    // writes its own.
    QString stato0 = barra->panelText(0), stato1 = barra->panelText(1);
    ui::LongOperation op;
    Ciclo_condizioni(const QString &titolo, ui::StatusBar *b, bool rip) : barra(b), ripristina(rip), op(titolo, b)
    {
        op.setQuestion(QStringLiteral("ATTENZIONE ! Si vuole abbandonare ?"));
        op.setStatus(QStringLiteral(" ESC per abbandonare"), 1);
    }
    ~Ciclo_condizioni()
    {
        // Importing and updating articles pass true and get the bar back as it was; the discount
        // repetition passes false and the texts are left alone. The destructor also covers the
        // ways out by break and by exception.
        if (!ripristina)
            return;
        barra->setPanelText(0, stato0);
        barra->setPanelText(1, stato1);
    }
};

} // namespace

TFM_GESCLI::TFM_GESCLI(QWidget *owner)
    : TFM_ANAGRAFICA_CONTO(owner, Descrizione_clienti(), Parte_conto::Cliente),
      m_imballi(std::make_shared<Tabella>(QStringLiteral("_MIMBCLI")))
{
    // The tables are given their names here and nothing is created on disk yet: formShow does
    // that. They are held by shared pointers because the close handler registered at the end of
    // the constructor keeps copies of them.
    for (int i = 0; i < kSottotabelle_cliente; ++i)
        m_copie[size_t(i)] =
            std::make_shared<Tabella>(QString::fromLatin1(Sottotabella(Sottotabella_cliente(i)).lavoro));

    // Header: the account code and the name.
    auto *ssss = Codice_e_ragione();
    BTR_CLIENTE = Pulsante_ricerca(QStringLiteral("BTR_CLIENTE"), QStringLiteral("Ricerca il cliente"),
                                   [this] { BTR_CLIENTEClick(); });
    TB_INSFOR = new ui::ToolButton(QStringLiteral(" Importa"), this, QStringLiteral("TB_INSFOR"));
    TB_INSFOR->setToolTip(QStringLiteral("Importa i dati dal fornitore"));
    QObject::connect(TB_INSFOR, &QToolButton::clicked, this, [this] { TB_INSFORClick(); });
    auto *fidelity = new QGroupBox(QStringLiteral("card fidelity (F2)"), this);
    fidelity->setObjectName(QStringLiteral("PN_FIDELITY"));
    PN_FIDELITY = fidelity;
    ED_CFIDELITY = new QLineEdit(fidelity);
    ED_CFIDELITY->setObjectName(QStringLiteral("ED_CFIDELITY"));
    ED_CFIDELITY->setMaxLength(15);
    // Reached with F2 or a click: left empty it sends the focus back to the
    // name, so Tab and Enter go from the name into the page instead.
    ED_CFIDELITY->setFocusPolicy(Qt::ClickFocus);
    // textEdited is emitted for typing and not for setText, so rewriting the text here does not
    // call the handler again. The cursor is saved first because setText moves it to the end, which
    // would disturb a correction in the middle of the code.
    QObject::connect(ED_CFIDELITY, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int cursore = ED_CFIDELITY->cursorPosition();
        ED_CFIDELITY->setText(t.toUpper());
        ED_CFIDELITY->setCursorPosition(cursore);
    });
    auto *hf = new QHBoxLayout(fidelity);
    hf->setContentsMargins(4, 0, 4, 2);
    hf->addWidget(ED_CFIDELITY);
    // Code and name on one row: the pages below keep the height.
    Riga(QStringLiteral("Codice"), {CB_MMCC, ssss, new QLabel(QStringLiteral("Ragione sociale"), this), m_ragione,
                                    BTR_CLIENTE, PN_FIDELITY, TB_INSFOR});
    Panel_GESCLI = Pannello_intestazione(QStringLiteral("Panel_GESCLI"));

    // F11: save and stay on the customer.
    TB_CONFCON = new ui::ToolButton(QStringLiteral(" F11 - Salva e continua"), this, QStringLiteral("TB_CONFCON"));
    TB_CONFCON->setToolTip(QStringLiteral("F11 - Salva i dati e rimane in modifica"));
    TB_EXIT->setToolTip(QStringLiteral("Uscita"));
    TB_PULIZIA->setToolTip(QStringLiteral("F4 - Pulizia video"));
    TB_PREV->setToolTip(QStringLiteral("F5 - Ricerca cliente precedente"));
    TB_NEXT->setToolTip(QStringLiteral("F6 - Ricerca cliente successivo"));
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma i dati del cliente"));
    TB_DEL->setText(QStringLiteral(" Elimina"));
    TB_DEL->setToolTip(QStringLiteral("F3 - Elimina il Cliente"));
    QObject::connect(TB_CONFCON, &QToolButton::clicked, this, [this] { Salva(true); });
    TB_EXCEL = new ui::ToolButton(QStringLiteral(" Preleva destinatari"), this, QStringLiteral("TB_EXCEL"));
    TB_EXCEL->setToolTip(QStringLiteral("Preleva Destinazioni da Foglio Excel"));
    QObject::connect(TB_EXCEL, &QToolButton::clicked, this, [this] { TB_EXCELClick(); });
    TB_RICERCA = new ui::ToolButton(QStringLiteral(" Ricerca guidata"), this, QStringLiteral("TB_RICERCA"));
    TB_RICERCA->setToolTip(QStringLiteral("Ricerca cliente su Ragione Sociale,\r\nDescrizione aggiuntiva 1  e 2, "
                                          "Indirizzo,\r\nLocalità, Note 1 e 2"));
    QObject::connect(TB_RICERCA, &QToolButton::clicked, this, [this] { TB_RICERCAClick(); });
    TB_IMPCLI = new ui::ToolButton(QStringLiteral(" Importa Cliente Web"), this, QStringLiteral("TB_IMPCLI"));
    TB_IMPCLI->setToolTip(QStringLiteral("Importa il Cliente da dati WEB a \r\nparità di partita iva"));
    TB_EXPCLI = new ui::ToolButton(QStringLiteral(" Esporta Clienti in Web"), this, QStringLiteral("TB_EXPCLI"));
    TB_EXPCLI->setToolTip(QStringLiteral("Esporta tutte le anagrafiche con Partita Iva in Web"));
    QObject::connect(TB_IMPCLI, &QToolButton::clicked, this, [this] { TB_IMPCLIClick(); });
    QObject::connect(TB_EXPCLI, &QToolButton::clicked, this, [this] { TB_EXPCLIClick(); });
    TB_STAMPA = new ui::ToolButton(QStringLiteral(" Stampa"), this, QStringLiteral("TB_STAMPA"));
    TB_STAMPA->setToolTip(QStringLiteral("Stampa le Note del Cliente"));
    QObject::connect(TB_STAMPA, &QToolButton::clicked, this, [this] { TB_STAMPANOTEClick(); });
    // The extra buttons join the bar that already holds the save button, in the order listed. The
    // cast gives null when the parent is not a toolbar, and then they are simply not added.
    if (auto *bar = qobject_cast<QToolBar *>(TB_CONF->parentWidget()))
        for (ui::ToolButton *b : {TB_STAMPA, TB_EXCEL, TB_CONFCON, TB_IMPCLI, TB_EXPCLI, TB_RICERCA})
            bar->addWidget(b);
    // Hidden until the focus enters the destinations grid: Fuoco_griglia shows it there and hides
    // it again on the way out.
    Mostra_pulsante(TB_EXCEL, false);

    // A code of a side table with its description and lookup button.
    auto codice = [this](QLineEdit *e, const char *nome, const char *pulsante, const QString &suggerimento,
                         std::function<int(bool, QString &, QString &)> cerca) {
        auto *l = Etichetta(QString::fromLatin1(nome));
        // The button passes true, which asks for the list, starting from the code typed. Nothing
        // chosen empties both the code and its description, so the two can't disagree. The focus
        // then returns to the code.
        auto *b = Pulsante_ricerca(QString::fromLatin1(pulsante), suggerimento, [e, l, cerca] {
            QString d, c = e->text();
            const int r = cerca(true, d, c);
            e->setText(r > 0 ? c : QString());
            l->setText(r > 0 ? d : QString());
            e->setFocus(Qt::OtherFocusReason);
        });
        // The search is stored beside its field, so Descrizioni after a load and Uscita_dato on
        // leaving run the same one with false, without the list. Its contract: a result above 0
        // means found, d receives the description and c the code to show.
        m_codici.push_back({e, l, cerca, b});
        return std::pair<ui::LookupButton *, ui::DescLabel *>{b, l};
    };
    // The table is asked for at each search and not kept, so these functions hold no table pointer
    // of their own.
    auto tab = [this](const char *n) { return Tabella_laterale(QString::fromLatin1(n)); };
    auto numero = [](const QString &c) { return Stringa_in_intero(c); };

    // --- dati anagrafici -------------------------------------------------
    Pagina(QStringLiteral("dati anagrafici"), QStringLiteral("dxTS_DA"));
    Riga(QStringLiteral("Descrizione aggiuntiva"), {Testo(QStringLiteral("DE_AGG1"), 30)});
    Riga(QStringLiteral(""), {Testo(QStringLiteral("DE_AGG2"), 30)});
    m_nome = Testo(QStringLiteral("NOME"), 24);
    m_cognome = Testo(QStringLiteral("COGNOME"), 25);
    Riga(QStringLiteral("Nome / Cognome"), {m_nome, m_cognome});
    // Sesso() reads this list by position: 0 is M and 1 is F. The blank third entry and no
    // selection both give an empty sex, and the fiscal code is then not computed.
    m_sesso = Elenco(QStringLiteral("SESSO"), {QStringLiteral("Maschio"), QStringLiteral("Femmina"), QString()},
                     QStringLiteral("MF "));
    m_locana = Testo(QStringLiteral("LOCANA"), 25);
    m_provna = Testo(QStringLiteral("PROVNA"), 2);
    m_datana = Data(QStringLiteral("DATANA"));
    Riga(QStringLiteral("Sesso / Nato a / Prov. / il"),
         {m_sesso, m_locana,
          Pulsante_ricerca(QStringLiteral("BTR_LOCANA"), QStringLiteral("Ricerca il luogo di nascita"),
                           [this] {
                               Comune_cercato nascita{.comune = m_locana->text(),
                                                      .provincia = m_provna->text(),
                                                      .lista = true,
                                                      .tabella = Tabella_laterale(QStringLiteral("COMUNI"))};
                               // Nothing chosen empties both.
                               Cerca_comune(nascita);
                               // The town's code is kept beside the fields because the fiscal code
                               // is computed from it and not from the name shown. It has to follow
                               // each change of the town, or the computation would use the place
                               // chosen before.
                               m_comune_nascita = nascita.codice_comune;
                               m_locana->setText(nascita.comune_trovato);
                               m_provna->setText(nascita.provincia_trovata);
                               m_locana->setFocus(Qt::OtherFocusReason);
                           }),
          m_provna, m_datana});
    Riga(QStringLiteral("Ufficio / Fax"), {Testo(QStringLiteral("TELUFF"), 30), Testo(QStringLiteral("TELEFAX"), 30)});
    Riga(QStringLiteral("Casa / Cellulare"),
         {Testo(QStringLiteral("TELEFONO"), 30), Testo(QStringLiteral("CELLULARE"), 30)});
    auto *pag = Intero(QStringLiteral("COD_PAG"), 3);
    auto [b_pag, l_pag] =
        codice(pag, "COD_PAG", "BTR_PAGAMENTO", QStringLiteral("Ricerca il tipo pagamento"),
               [tab, numero](bool lista, QString &d, QString &c) {
                   Numero_cercato pagamento{.numero = numero(c), .lista = lista, .tabella = tab("CONDPAG")};
                   const int r = Cerca_pagamento(pagamento);
                   d = QLatin1Char(' ') + pagamento.descrizione;
                   // For the numeric codes the search result is the code itself: the field is
                   // rewritten from it when positive and emptied otherwise.
                   c = r > 0 ? QString::number(r) : QString();
                   return r;
               });
    l_pag->setObjectName(QStringLiteral("PN_D_COD_PAG"));
    Riga(QStringLiteral("Pagamento"), {pag, b_pag, l_pag});
    // Category and status draw on the same table TIPOSTAT through this one search; they differ
    // just in the field they fill.
    auto stato_clifor = [tab](bool lista, QString &d, QString &c) {
        // c is both the typed code and the output argument of the search, so the input is copied
        // before the call can overwrite it.
        const QString in = c;
        return Cerca_status_clifor(in, d, c, lista, tab("TIPOSTAT"));
    };
    auto *categoria = Testo(QStringLiteral("CATEGORIA"), 2, true);
    auto [b_cat, l_cat] =
        codice(categoria, "CATEGORIA", "BTR_CATEGORIA", QStringLiteral("Ricerca la categoria"), stato_clifor);
    auto *status = Testo(QStringLiteral("STATUS"), 2, true);
    auto [b_sta, l_sta] = codice(status, "STATUS", "BTR_STATUS", QStringLiteral("Ricerca lo status"), stato_clifor);
    Riga(QStringLiteral("Categoria"), {categoria, b_cat, l_cat});
    Riga(QStringLiteral("Status"), {status, b_sta, l_sta});
    auto *zona = Intero(QStringLiteral("COD_ZON"), 4);
    auto [b_zon, l_zon] = codice(zona, "COD_ZON", "BTR_ZONA", QStringLiteral("Ricerca la zona"),
                                 [tab, numero](bool lista, QString &d, QString &c) {
                                     int n = 0;
                                     const int r = Cerca_zona(numero(c), d, n, lista, tab("ZONE"));
                                     c = r > 0 ? QString::number(r) : QString();
                                     return r;
                                 });
    auto *regione = Intero(QStringLiteral("COD_REG"), 4);
    auto [b_reg, l_reg] = codice(regione, "COD_REG", "BTR_REGIONE", QStringLiteral("Ricerca la regione"),
                                 [tab, numero](bool lista, QString &d, QString &c) {
                                     int n = 0;
                                     const int r = Cerca_regione(numero(c), d, n, lista, tab("TAB_REG"));
                                     c = r > 0 ? QString::number(r) : QString();
                                     return r;
                                 });
    Riga(QStringLiteral("Zona"), {zona, b_zon, l_zon});
    Riga(QStringLiteral("Regione"), {regione, b_reg, l_reg});
    auto *nazione = Testo(QStringLiteral("NAZIONE"), 3, true);
    auto [b_naz, l_naz] = codice(nazione, "NAZIONE", "BTR_NAZIONE", QStringLiteral("Ricerca la nazione"),
                                 [tab](bool lista, QString &d, QString &c) {
                                     const QString in = c;
                                     return Cerca_nazione(in, d, c, 1, lista, tab("TAB_NAZ"));
                                 });
    m_codiso = Testo(QStringLiteral("CODISO"), 2, true);
    auto [b_iso, l_iso] = codice(m_codiso, "CODISO", "BTR_CODISO", QStringLiteral("Ricerca il codice iso"),
                                 [tab](bool lista, QString &d, QString &c) {
                                     const QString in = c;
                                     return Cerca_codice_iso(in, d, c, lista, tab("TAB_ISO"));
                                 });
    Riga(QStringLiteral("Nazione"), {nazione, b_naz, l_naz});
    Riga(QStringLiteral("Codice ISO"), {m_codiso, b_iso, l_iso});
    Riga(QStringLiteral("Domicilio Fiscale o Residenza"), {Testo(QStringLiteral("INDIRIZZO"), 40)});
    Riga(QStringLiteral("Cap / Località / Prov."),
         {Testo(QStringLiteral("CAP"), 5), Testo(QStringLiteral("LOCALITA"), 40),
          Testo(QStringLiteral("PROVINCIA"), 2)});
    m_partita = Testo(QStringLiteral("COD_PARTIV"), 11, true);
    Campo(QStringLiteral("COD_PARTIV"))->taglia = true;
    m_fiscale = Testo(QStringLiteral("COD_FISCAL"), 16, true);
    Campo(QStringLiteral("COD_FISCAL"))->taglia = true;
    // A double click on the small icons beside the tax codes lets the save
    // ask instead of refusing them.
    auto icona = [this](const char *nome) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        l->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(12, 12));
        ui::onDoubleClick(l, [this] { Image13DblClick(); });
        return l;
    };
    Riga(QStringLiteral("PARTITA IVA"), {icona("Image13"), m_partita});
    Riga(QStringLiteral("         Codice Fiscale - Identificativo Estero"), {icona("Image14"), m_fiscale});

    // --- altri dati ------------------------------------------------------
    Pagina(QStringLiteral("altri dati"), QStringLiteral("dxTS_AD"));
    Riga(QStringLiteral("Destinatario di Consegna"), {Testo(QStringLiteral("DESTI_CONS"), 30)});
    Riga(QStringLiteral(""), {Testo(QStringLiteral("INDIR_CONS"), 40)});
    Riga(QStringLiteral(""), {Testo(QStringLiteral("CAPLO_CONS"), 40)});
    Riga(QStringLiteral("Note aggiuntive"), {Testo(QStringLiteral("NOTE1"), 50)});
    Riga(QStringLiteral(""), {Testo(QStringLiteral("NOTE2"), 50)});
    auto *esenzione = Testo(QStringLiteral("ESE_IVA"), 4, true);
    auto [b_ese, l_ese] =
        codice(esenzione, "ESE_IVA", "BTR_ESENZIONE", QStringLiteral("Ricerca il codice di esenzione iva"),
               [tab](bool lista, QString &d, QString &c) {
                   // The filter holds for the list and for the check on leaving the field alike: a
                   // VAT code that exists but is not an exemption counts as unknown and opens the
                   // list.
                   Codice_cercato iva{.codice = c,
                                      .lista = lista,
                                      .tabella = tab("TAB_IVA"),
                                      .filtro_xbase = kFiltro_esenzione,
                                      .filtro_sql = kFiltro_esenzione_sql};
                   const int r = Cerca_codice_iva(iva);
                   d = iva.descrizione;
                   c = iva.codice_trovato;
                   return r;
               });
    Riga(QStringLiteral("Esenzione IVA"), {esenzione, b_ese, l_ese});
    // Created by hand and not through the bound-field helpers, because number and date share the
    // single column DIC_INTENT: Dopo_caricamento splits it and Scrivi_altri_campi joins it again.
    // The 24 characters are 17 digits, a dash and 6 digits.
    m_dic_intent = new QLineEdit(this);
    m_dic_intent->setObjectName(QStringLiteral("ED_DIC_INTENT"));
    m_dic_intent->setMaxLength(24);
    m_data_intent = new ui::DateEdit(this, QStringLiteral("ME_DIC_INTENT"));
    Riga(QStringLiteral("Dichiarazione d'intento"), {m_dic_intent, m_data_intent});
    auto *agevolata = Testo(QStringLiteral("IVA_AGE"), 4, true);
    Riga(QStringLiteral("Aliquota agevolata"),
         {agevolata, Pulsante_ricerca(QStringLiteral("BTR_IVAAGE"),
                                      QStringLiteral("Ricerca il codice aliquota agevolata"), [this, agevolata] {
                                          // This code has no description label, so it is not among
                                          // m_codici; Uscita_dato checks it in a branch of its
                                          // own, with the same two filters. The two places must
                                          // stay alike, or the list would offer codes that the
                                          // check refuses.
                                          Codice_cercato iva{.codice = agevolata->text(),
                                                             .lista = true,
                                                             .tabella = Tabella_laterale(QStringLiteral("TAB_IVA")),
                                                             .filtro_xbase = kFiltro_agevolata,
                                                             .filtro_sql = kFiltro_agevolata_sql};
                                          if (Cerca_codice_iva(iva) > 0)
                                              agevolata->setText(iva.codice_trovato);
                                          else
                                              agevolata->clear();
                                          agevolata->setFocus(Qt::OtherFocusReason);
                                      })});
    auto *vettore = Intero(QStringLiteral("COD_VET"), 3);
    auto [b_vet, l_vet] = codice(vettore, "COD_VET", "BTR_VETTORE", QStringLiteral("Ricerca il vettore"),
                                 [tab, numero](bool lista, QString &d, QString &c) {
                                     int n = 0;
                                     const int r = Cerca_vettore(numero(c), d, n, lista, tab("VETTORI"), true);
                                     c = r > 0 ? QString::number(r) : QString();
                                     return r;
                                 });
    Riga(QStringLiteral("Vettore"), {vettore, b_vet, l_vet});
    Riga(QStringLiteral("Tipo spedizione"), {Testo(QStringLiteral("SPEDIZIONE"), 10)});
    // The position in the list matters: a reset selects index 2, "nn ddt - 1 fattura", as the
    // proposal for a new customer, so the entries can't be reordered without changing it.
    m_ragg_bolle = Elenco(
        QStringLiteral("RAGG_BOLLE"),
        {QStringLiteral("1 ddt - 1 fattura"), QStringLiteral("nn ddt - 1 fattura con raggr. articoli"),
         QStringLiteral("nn ddt - 1 fattura"), QStringLiteral("3 ddt -1 fattura"), QStringLiteral("4 ddt - 1 fattura"),
         QStringLiteral("5 ddt - 1 fattura"), QStringLiteral("6 ddt - 1 fattura"), QStringLiteral("7 ddt - 1 fattura"),
         QStringLiteral("8 ddt - 1 fattura"), QStringLiteral("nn ddt - 1 fattura per Indirizzo Destinatario")});
    Riga(QStringLiteral("per la Fatturazione Differita (tipo raggruppamento DDT)"), {m_ragg_bolle});
    Riga(QStringLiteral("Responsabile / Professione"),
         {Testo(QStringLiteral("RESPONSABI"), 30), Testo(QStringLiteral("PROFESSION"), 20)});
    // Empty for now: formShow fills it from DESCLIST once the tables are open. From then on the
    // position equals the price list number and 0 stands for none, which loading, web import and
    // Listino_cliente count on.
    m_listino = Elenco(QStringLiteral("LISTINO"), {});
    Riga(QStringLiteral("Listino per Fatturazione"), {m_listino});
    // One row, each edit with its own caption: the page stays within the screen.
    Riga(QStringLiteral("% Sconto n° 1"),
         {Numero(QStringLiteral("SCONTO_1"), 2, 5), new QLabel(QStringLiteral("% Sconto n° 2"), this),
          Numero(QStringLiteral("SCONTO_2"), 2, 5)});
    auto *agente = Intero(QStringLiteral("COD_AGE"), 4);
    auto [b_age, l_age] =
        codice(agente, "COD_AGE", "BTR_AGENTE", QStringLiteral("Ricerca l'agente"),
               [tab, numero](bool lista, QString &d, QString &c) {
                   Agente_cercato agente{.numero = numero(c), .lista = lista, .tabella = tab("AGENTI")};
                   const int r = Cerca_agente(agente);
                   d = agente.nome;
                   c = r > 0 ? QString::number(r) : QString();
                   return r;
               });
    Riga(QStringLiteral("Agente"), {agente, b_age, l_age});
    Riga(QStringLiteral("Provvigione / Storno"),
         {Numero(QStringLiteral("PROV_AGENT"), 2, 5), Intero(QStringLiteral("SOLLECITO"), 2)});
    // Here 0 is "no" and 1 is "si", and a load selects 1 just for a stored 1. The privacy list
    // further down has the opposite order, SI first, and works with the letters S and N.
    const QStringList no_si{QStringLiteral("no"), QStringLiteral("si")};
    Riga(QStringLiteral("Articoli solo su Condizioni Vendita / Cliente EAN / Gestion imballi"),
         {Elenco(QStringLiteral("ARTSOLOCV"), no_si), Elenco(QStringLiteral("CHECKEAN"), no_si),
          Elenco(QStringLiteral("GESIMB"), no_si)});
    Riga(QStringLiteral("Gruppo"), {Testo(QStringLiteral("GRUPPO"), 12)});
    m_trattamento =
        Elenco(QStringLiteral("DATITRATTA"), {QStringLiteral("SI"), QStringLiteral("NO")}, QStringLiteral("SN"));
    Riga(QStringLiteral("Split Payment / Trattamento privacy"),
         {Elenco(QStringLiteral("SPLITPAY"), {QStringLiteral("NO"), QStringLiteral("SI")}), m_trattamento});
    m_indicepa = Testo(QStringLiteral("INDICEPA"), 7, true);
    m_indicepa->setToolTip(QStringLiteral(
        "- uno dei codici che il Sistema di Interscambio attribuisce ai soggetti,\r\ncon canale accreditato in "
        "ricezione : \r\nper le fatture verso la PA  contiene il codice, di 6 caratteri\r\nper le fatture verso "
        "privati contiene il codice, di 7 caratteri\r\n\r\n- ‘0000000’, nei casi di fattura destinata ad un soggetto "
        "che riceve\r\ntramite PEC e questa sia stata indicata nel campo Email PEC\r\n\r\n- ‘0000000’, nei casi di "
        "fattura destinata ad un soggetto per il quale non\r\nsi conosce il canale telematico (PEC o altro) sul quale "
        "recapitare il file\r\n\r\n- 'XXXXXXX’, in caso di fattura emessa verso soggetti non residenti, non\r\n"
        "stabiliti, non identificati in Italia"));
    Riga(QStringLiteral("PER LA FATTURA ELETTRONICA - Codice destinatario"), {m_indicepa});

    // --- coordinate bancarie / email -------------------------------------
    Pagina(QStringLiteral("coordinate bancarie / email"), QStringLiteral("dxTS_CB"));
    Riga(QStringLiteral("BANCA DI APPOGGIO - Descrizione"), {Testo(QStringLiteral("BANCAAPPO"), 30)});
    Riga(QStringLiteral("Dipendenza / N° Conto Corrente"),
         {Testo(QStringLiteral("DIPENDENZA"), 15), Testo(QStringLiteral("NUM_CC"), 15)});
    Riga(QStringLiteral("Codice ABI / Codice CAB / CIN"),
         {Intero(QStringLiteral("CABI"), 7), Intero(QStringLiteral("CAB"), 7), Testo(QStringLiteral("CIN"), 1, true)});
    Riga(QStringLiteral("IBAN"), {Testo(QStringLiteral("IBAN"), 34, true)});
    Riga(QStringLiteral("Swift Code"), {Testo(QStringLiteral("SWIFT"), 11, true)});
    Riga(QStringLiteral("Generale"), {Testo(QStringLiteral("EMAIL"), 60, false, true)});
    m_pec = Testo(QStringLiteral("EMAILPEC"), 60, false, true);
    Riga(QStringLiteral("PEC"), {m_pec});
    for (const auto &[email, cortese, titolo] :
         {std::tuple{"EMAILEC", "CORTESEEC", "Estratto Conto"}, std::tuple{"EMAILFT", "CORTESEFT", "Fatture"},
          std::tuple{"EMAILPR", "CORTESEPR", "Pratiche"}})
        Riga(QString::fromLatin1(titolo) + QStringLiteral(" / Alla C.A."),
             {Testo(QString::fromLatin1(email), 60, false, true), Testo(QString::fromLatin1(cortese), 30)});

    // --- dati contabili --------------------------------------------------
    Pagina(QStringLiteral("dati contabili"), QStringLiteral("dxTS_DC"));
    Elenco_allegati();
    Elenco_persone();
    Campo(QStringLiteral("PERSONA_FG"))->scrivi = false; // the derived class is written
    Riga(QStringLiteral("Codice Allegato"), {m_allega});
    Riga(QStringLiteral("Persona"), {m_persona});
    Riga(QStringLiteral("Fido / Fidejussione"),
         {Numero(QStringLiteral("FIDO"), 2, 15), Numero(QStringLiteral("FIDEJUSSIO"), 2, 15)});
    Riga(QStringLiteral("% Spese in fattura / Imposta di bollo"),
         {Numero(QStringLiteral("SPESE_CLI"), 2, 5), Numero(QStringLiteral("IMPBOL"), 2, 15)});
    m_mmcc_ricav = Intero(QStringLiteral("MMCC_RICAV"), 4);
    m_ssss_ricav = Intero(QStringLiteral("SSSS_RICAV"), 4);
    m_d_ricav = Etichetta(QStringLiteral("MMCC_RICAV"));
    m_d_ricav->setObjectName(QStringLiteral("PN_D_MMCC_RICAV"));
    Riga(QStringLiteral("Codice di Ricavo"),
         {m_mmcc_ricav, m_ssss_ricav,
          Pulsante_ricerca(QStringLiteral("BTR_MCSSRICAVI"),
                           QStringLiteral("Ricerca il codice contabile\r\nrelativo ai ricavi"),
                           [this] {
                               const bool scelto = Lista_conti(m_mmcc_ricav, m_ssss_ricav, m_d_ricav, true);
                               // Records the pair now shown as the one already checked, so leaving
                               // the two fields without a change does not search the account
                               // again. The focus goes to the sub-account after a choice and to
                               // the master when none was made.
                               Ricavo_a_video();
                               (scelto ? m_ssss_ricav : m_mmcc_ricav)->setFocus(Qt::OtherFocusReason);
                           }),
          m_d_ricav});
    Righe_progressivi();

    // The grids must exist before the lines that follow: the tab moves, the page handler and the
    // focus handler all reach them through Griglia or Griglie.
    Costruisci_griglie();

    // --- fatturato -------------------------------------------------------
    m_pagina_fatturato = Pagina(QStringLiteral("fatturato"), QStringLiteral("dxTS_FATTURATI"));
    {
        auto *tabella = new QWidget(this);
        auto *g = new QGridLayout(tabella);
        g->setContentsMargins(0, 0, 0, 0);
        g->setHorizontalSpacing(4);
        PN_FATTURATI = new ui::ToolButton(QString(), this, QStringLiteral("PN_FATTURATI"));
        PN_FATTURATI->setToolTip(QStringLiteral("Fatturato 1, Fatturato 2 o Totale"));
        QObject::connect(PN_FATTURATI, &QToolButton::clicked, this, [this] { PN_FATTURATIClick(); });
        g->addWidget(PN_FATTURATI, 0, 0);
        // The positions are used as numbers by PN_FATTURATIClick: 0 to 11 the months, 12 the
        // total, 13 the monthly mean, 14 and 15 the two dates, 16 the points. This array and the
        // one of the label names must keep the same order.
        static const char *const titoli[17] = {"gennaio",       "febbraio",    "marzo",  "aprile",     "maggio",
                                               "giugno",        "luglio",      "agosto", "settembre",  "ottobre",
                                               "novembre",      "dicembre",    "Totale", "media mese", "ultima fattura",
                                               "ultimo ordine", "Totale Punti"};
        static const char *const nomi[17] = {"GEN", "FEB", "MAR", "APR", "MAG", "GIU", "LUG", "AGO", "SET",
                                             "OTT", "NOV", "DIC", "TOT", "MED", "DF",  "DO",  "PUN"};
        for (int k = 0; k < 17; ++k) {
            auto *l = new QLabel(QString::fromLatin1(titoli[k]), tabella);
            l->setAlignment(Qt::AlignCenter);
            g->addWidget(l, 0, k + 1);
        }
        // Six rows, newest year first: row 0 is the last turnover year and row 5 the one five
        // years earlier. formShow writes the years into the first column.
        for (int n = 0; n < 6; ++n) {
            m_anni_fatturato[n] = new QLabel(tabella);
            m_anni_fatturato[n]->setObjectName(QStringLiteral("PN_ANNO_%1").arg(n + 1));
            g->addWidget(m_anni_fatturato[n], n + 1, 0);
            for (int k = 0; k < 17; ++k) {
                auto *l =
                    new ui::DescLabel(tabella, QStringLiteral("PN_D_%1_%2").arg(QLatin1String(nomi[k])).arg(n + 1));
                l->setAlignment(k >= 14 && k <= 15 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
                m_fatturato[n][k] = l;
                g->addWidget(l, n + 1, k + 1);
            }
        }
        // The page otherwise consists of labels and a button, so this narrow read-only edit gives
        // the focus a place to rest. Loading and the change of series send the focus to it, and
        // Enter on it is consumed by Tasto.
        auto *focus = new QLineEdit(this);
        focus->setObjectName(QStringLiteral("AE_XFATTURATI"));
        focus->setReadOnly(true);
        focus->setMaximumWidth(20);
        Riga({}, {tabella});
        Riga({}, {focus});
    }

    // Pages in their order: the turnover after the notes, the packaging
    // before the cards.
    {
        // The turnover is created last, at position 11, and goes to 5, just after the notes at 4.
        // That pushes the cards to 10 and the packaging to 11, and the second move swaps them. The
        // positions are asked for at each step, because the first move changes those the second
        // one needs.
        QTabBar *schede = Pagine_widget()->tabBar();
        schede->moveTab(Pagine_widget()->indexOf(m_pagina_fatturato),
                        Pagine_widget()->indexOf(Griglia(Sottotabella_cliente::Note)->parentWidget()) + 1);
        schede->moveTab(Pagine_widget()->indexOf(DBG_IMB->parentWidget()),
                        Pagine_widget()->indexOf(Griglia(Sottotabella_cliente::Carte)->parentWidget()));
    }
    Salva_nascosto_senza_nome = true;

    // The turnover page shows the print while it is the current page, with
    // a customer loaded; leaving it hides the print again.
    QObject::connect(Pagine_widget(), &QTabWidget::currentChanged, this, [this](int) {
        // The state is compared with the one remembered, so going between two other pages leaves
        // the print button alone; just entering or leaving the turnover updates the hint and the
        // button.
        if (Pagina_fatturato() != m_su_fatturato) {
            m_su_fatturato = Pagina_fatturato();
            // The page's hint only with a customer loaded; leaving gives
            // back the notes' one.
            if (!m_su_fatturato)
                TB_STAMPA->setToolTip(QStringLiteral("Stampa le Note del Cliente"));
            else if (Record_caricato)
                TB_STAMPA->setToolTip(QStringLiteral("Stampa la pagina dei fatturati"));
            // Leaving hides the print, except for a notes grid that already
            // holds the focus: its entry, which shows the print, does not
            // come again.
            Mostra_pulsante(TB_STAMPA, Stampa_ammessa());
        }
        // A grid's page gives the grid the focus on its first row and column;
        // the cards open on the last card's code.
        QWidget *pagina = Pagine_widget()->currentWidget();
        ui::WorkGrid *carte = Griglia(Sottotabella_cliente::Carte);
        // A grid belongs to the page when the page is its parent widget, so at most one grid is
        // positioned here. The packaging grid is not in Griglie, as it edits nothing, and has its
        // own branch below.
        for (ui::WorkGrid *g : Griglie) {
            if (pagina != g->parentWidget())
                continue;
            const std::vector<int> colonne = g->visibleColumnsInOrder();
            if (g == carte)
                g->goToRow(g->rowCount() - 1, g->columnByName(QStringLiteral("DBG_CARCFIDELITY")));
            else
                g->goToRow(0, colonne.empty() ? 0 : colonne.front());
            g->setFocus(Qt::OtherFocusReason);
        }
        if (pagina == DBG_IMB->parentWidget()) {
            DBG_IMB->goToRow(0, 0);
            DBG_IMB->setFocus(Qt::OtherFocusReason);
        }
    });

    // The import and the notes print follow the focus into their grids.
    m_fuoco = QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *ora) {
        if (!ora || ora->window() != window())
            return; // another window (a message, a list) changes nothing
        // Stays null when the focus is outside the grids, and Fuoco_griglia then hides the buttons
        // of the grid just left. The ancestor test counts the editor opened inside a cell as part
        // of its grid.
        ui::WorkGrid *dentro = nullptr;
        for (ui::WorkGrid *g : Griglie)
            if (g == ora || g->isAncestorOf(ora))
                dentro = g;
        // Moving from cell to cell of one grid changes nothing, so the buttons are touched just on
        // a real change of grid.
        if (dentro != m_griglia_fuoco)
            Fuoco_griglia(dentro);
    });

    // The name counts on every exit too: that only shows the save button by
    // the name and retries the fiscal code, both the same when unchanged.
    for (QWidget *w :
         {static_cast<QWidget *>(m_ragione), static_cast<QWidget *>(m_mmcc_ricav), static_cast<QWidget *>(m_ssss_ricav),
          static_cast<QWidget *>(m_nome), static_cast<QWidget *>(m_cognome), static_cast<QWidget *>(m_locana),
          static_cast<QWidget *>(m_partita), static_cast<QWidget *>(m_fiscale), static_cast<QWidget *>(ED_CFIDELITY)})
        Sempre_controllato(w);
    // Numeric codes every time; text codes only when changed.
    for (const Codice_laterale &c : m_codici)
        if (c.campo->objectName().startsWith(QLatin1String("AE_")))
            Sempre_controllato(c.campo);
    Sempre_controllato(m_datana);
    // Tries the fiscal code as soon as the sex changes, without waiting for another field to be
    // left. While loading or resetting the list this also runs; the conditions of
    // Codice_fiscale_calcolato decide whether anything is filled.
    QObject::connect(m_sesso, &QComboBox::currentIndexChanged, this, [this] { Codice_fiscale_calcolato(); });
    // The handler captures the shared pointers by value, so the work tables are still alive when
    // it closes them, whatever has happened to the form's own members by then.
    onClose([copie = m_copie, imballi = m_imballi] {
        for (const auto &c : copie)
            c->Close();
        imballi->Close();
    });
}

TFM_GESCLI::~TFM_GESCLI()
{
    // The signal comes from the application, which outlives the form. It is cut before the members
    // go, because a focus change while the child widgets are destroyed would otherwise run the
    // handler on a form half taken down.
    QObject::disconnect(m_fuoco);
}

void TFM_GESCLI::Costruisci_griglie()
{
    // The grid is stored under its sub-table's number and not in the order of creation. Grid, work
    // copy and sub-table descriptor thus share one index, which the loops over
    // kSottotabelle_cliente use for all three.
    auto griglia = [this](Sottotabella_cliente s, const QString &pagina, const QString &nome_pagina, const char *nome,
                          std::vector<ui::GridColumn> colonne) {
        Pagina(pagina, nome_pagina);
        auto *g = new ui::WorkGrid(this, QString::fromLatin1(nome));
        g->setColumns(std::move(colonne));
        g->currentCellColor = QColor::fromRgb(ui::kColorMoneyGreen);
        g->setBandStyle(QColor::fromRgb(ui::kColorMoneyGreen), QColor(Qt::black), false);
        Inserimento_righe_griglia(*g, Copia(s), 2);
        g->onEditorKey = [g](QChar &tasto) { return Filtro_tasti_decimali(g, tasto); };
        Griglie[size_t(s)] = g;
        Riga({}, {g});
        return g;
    };
    const QString percento = QStringLiteral("ATTENZIONE !\n\nValori possibili : 0 - 99,99");

    auto *note = griglia(Sottotabella_cliente::Note, QStringLiteral("note"), QStringLiteral("dxTS_NOTE"), "DBG_NOT",
                         {Colonna("DBG_NOT", "NOTE", QStringLiteral("Note"), 628)});
    // One band and no column headings; the line fills the grid.
    note->setBands({{QStringLiteral("Note")}});
    note->setColumnHeadersShown(false);
    note->setLastColumnFills(true);
    // A note longer than 60 characters is cut and accepted, with no message.
    note->validate = [](uint32_t, const QString &, QString &testo) {
        testo = testo.left(60);
        return true;
    };

    std::vector<ui::GridColumn> cdes{Colonna("DBG_DES", "DESTI_CONS", QStringLiteral("ragione sociale"), 230),
                                     Colonna("DBG_DES", "INDIR_CONS", QStringLiteral("indirizzo"), 210),
                                     Colonna("DBG_DES", "CAP_CONS", QStringLiteral("cap"), 50),
                                     Colonna("DBG_DES", "CAPLO_CONS", QStringLiteral("località"), 210),
                                     Colonna("DBG_DES", "PRO_CONS", QStringLiteral("provin."), 59),
                                     Colonna("DBG_DES", "TELEFONO", QStringLiteral("telefono"), 200),
                                     Colonna("DBG_DES", "EMAIL", QStringLiteral("email"), 250),
                                     Colonna("DBG_DES", "REFERENTE", QStringLiteral("nome"), 250),
                                     Colonna("DBG_DES", "CODCONS", QStringLiteral("codice"), 170),
                                     Colonna("DBG_DES", "QCODCONS", QStringLiteral("tipo"), 40),
                                     Colonna("DBG_DES", "PROV_AGENT", QStringLiteral("provv."), 60, 'N'),
                                     Colonna("DBG_DES", "ID_NUM", QStringLiteral("id number"), 70, 'N'),
                                     Colonna("DBG_DES", "PCONSEGNA", QStringLiteral("codice"), 150)};
    // Band of each column, in column order.
    const int bande_des[] = {0, 1, 1, 1, 1, 2, 2, 3, 4, 4, 5, 6, 7};
    // One band number per column, 13 for 13: a column added or moved above needs the same change
    // in bande_des, or the loop would read past it or place headings over the wrong columns.
    for (size_t i = 0; i < cdes.size(); ++i)
        cdes[i].band = bande_des[i];
    // Index 10 is the commission PROV_AGENT; five characters are enough for its highest value,
    // 99,99.
    cdes[10].maxLength = 5;
    auto *des = griglia(Sottotabella_cliente::Destinazioni, QStringLiteral("destinazioni diverse"),
                        QStringLiteral("dxTS_DD"), "DBG_DES", std::move(cdes));
    des->setBands({{QStringLiteral("Destinatario")},
                   {},
                   {},
                   {QStringLiteral("Referente")},
                   {QStringLiteral("Identificativo EDI")},
                   {QStringLiteral("%")},
                   {QStringLiteral("Web")},
                   {QStringLiteral("Punto di consegna")}});
    // The text is trimmed before any check, so the cell stores it without outer blanks. Commission
    // and id number are then checked; the remaining fields are accepted as typed.
    des->validate = [percento](uint32_t, const QString &campo, QString &testo) {
        testo = testo.trimmed();
        if (campo == u"PROV_AGENT")
            return Numero_nei_limiti(testo, 99.99, percento);
        if (campo == u"ID_NUM" && Stringa_in_intero(testo) < 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile inserire valori negativi"));
            return false;
        }
        return true;
    };

    std::vector<ui::GridColumn> cvg{Colonna("DBG_CVG", "GRUPPO", QStringLiteral("codice"), 100, 'C', false, true),
                                    Colonna("DBG_CVG", "DESC", QStringLiteral("descrizione"), 250, 'C', true)};
    // Builds SCONTO1 to SCONTO7 under the second band, captioned 1 to 7. Colonna copies the name
    // into its own strings, so campo may end with each turn of the loop.
    for (int i = 1; i <= 7; ++i) {
        const std::string campo = "SCONTO" + std::to_string(i);
        cvg.push_back(In_banda(Colonna("DBG_CVG", campo.c_str(), QString::number(i), 50, 'N'), 1, 5));
    }
    cvg.push_back(In_banda(Colonna("DBG_CVG", "PREZZO", QStringLiteral("prezzo"), 100, 'N'), 2, 15));
    cvg.push_back(In_banda(Colonna("DBG_CVG", "PROVVI", QStringLiteral("provv."), 50, 'N'), 3, 5));
    auto *g_cvg = griglia(Sottotabella_cliente::Gruppi, QStringLiteral("condizioni vendita gruppi"),
                          QStringLiteral("dxTS_CVG"), "DBG_CVG", std::move(cvg));
    auto *g_cva =
        griglia(Sottotabella_cliente::Articoli, QStringLiteral("condizioni vendita articoli"),
                QStringLiteral("dxTS_CVA"), "DBG_CVA",
                {Colonna("DBG_CVA", "ARTICOLO", QStringLiteral("codice"), 160, 'C', false, true),
                 Colonna("DBG_CVA", "DESC", QStringLiteral("descrizione"), 320, 'C', true),
                 In_banda(Colonna("DBG_CVA", "PREZZO", QStringLiteral("prezzo"), 100, 'N'), 1, 15),
                 In_banda(Colonna("DBG_CVA", "SCONTO1", QStringLiteral("1"), 60, 'N'), 2, 5),
                 In_banda(Colonna("DBG_CVA", "SCONTO2", QStringLiteral("2"), 60, 'N'), 2, 5),
                 In_banda(Colonna("DBG_CVA", "PROVVI", QStringLiteral("provv."), 60, 'N'), 3, 5),
                 In_banda(Colonna("DBG_CVA", "CLIART", QStringLiteral("articolo cliente"), 200, 'C', false, true), 4),
                 In_banda(Colonna("DBG_CVA", "PREZZONEW", QStringLiteral("nuovo prezzo"), 100, 'N'), 5),
                 In_banda(Colonna("DBG_CVA", "DATAAGG", QStringLiteral("data"), 90, 'D'), 5)});
    {
        auto strumento = [this](const char *nome, const char *titolo, const char *suggerimento,
                                void (TFM_GESCLI::*azione)()) {
            auto *b = new ui::ToolButton(QString::fromUtf8(titolo), this, QString::fromLatin1(nome));
            b->setToolTip(QString::fromUtf8(suggerimento));
            QObject::connect(b, &QToolButton::clicked, this, [this, azione] { (this->*azione)(); });
            return b;
        };
        TB_PRELEVA =
            strumento("TB_PRELEVA", " Preleva gli Articoli dalla ClipBoard",
                      "Preleva gli Articolii selezionati e salvati nella Clipboard", &TFM_GESCLI::TB_PRELEVAClick);
        TB_AGGIORNA = strumento("TB_AGGIORNA", " Aggiorna da Listino Cliente", "Aggiorna i dati dal listino cliente",
                                &TFM_GESCLI::TB_AGGIORNAClick);
        TB_ESCCVA = strumento("TB_ESCCVA", " Esporta in Excel", "Esporta i dati in Excel", &TFM_GESCLI::TB_ESCCVAClick);
        TB_RIPETE =
            strumento("TB_RIPETE", " Ripeti sconto", "Ripete lo sconto su tutte le righe", &TFM_GESCLI::TB_RIPETEClick);
        Riga({}, {TB_PRELEVA, TB_AGGIORNA, TB_ESCCVA, TB_RIPETE});
    }
    auto *g_cla =
        griglia(Sottotabella_cliente::Classi, QStringLiteral("classi"), QStringLiteral("dxTS_CLASSI"), "DBG_CLA",
                {Colonna("DBG_CLA", "CLASSE", QStringLiteral("codice"), 100, 'C', false, true),
                 Colonna("DBG_CLA", "DESC", QStringLiteral("descrizione"), 320, 'C', true),
                 In_banda(Colonna("DBG_CLA", "QTA", QStringLiteral("Qtà"), 80, 'N'), 1, 13),
                 In_banda(Colonna("DBG_CLA", "INIZIO", QStringLiteral("inizio"), 90, 'D'), 2),
                 In_banda(Colonna("DBG_CLA", "FINE", QStringLiteral("fine"), 90, 'D'), 2)});

    auto *g_car = griglia(
        Sottotabella_cliente::Carte, QStringLiteral(" card "), QStringLiteral("dxTS_CARD"), "DBG_CAR",
        {Colonna("DBG_CAR", "NUMERO", QStringLiteral("numero"), 60, 'N', true),
         Colonna("DBG_CAR", "CFIDELITY", QStringLiteral("fidelity"), 190, 'C', false, true),
         In_banda(Colonna("DBG_CAR", "DATAEMI", QStringLiteral("emissione"), 90, 'D'), 1),
         In_banda(Colonna("DBG_CAR", "DATAULT", QStringLiteral("ultima rata"), 90, 'D'), 1),
         In_banda(Colonna("DBG_CAR", "TOTCAR", QStringLiteral("card"), 100, 'N'), 2),
         In_banda(Colonna("DBG_CAR", "TOTUTI", QStringLiteral("utilizzo"), 90, 'N', true), 2),
         In_banda(Colonna("DBG_CAR", "TOTRES", QStringLiteral("residuo"), 90, 'N', true), 2),
         In_banda(Colonna("DBG_CAR", "NOTE", QStringLiteral("note"), 600), 3),
         In_banda(Colonna("DBG_CAR", "NOME", QStringLiteral("nome e cognome"), 250), 4),
         In_banda(Colonna("DBG_CAR", "EMAIL", QStringLiteral("email"), 230), 4),
         In_banda(Colonna("DBG_CAR", "TELEFONO", QStringLiteral("telefono"), 200), 4),
         In_banda(Colonna("DBG_CAR", "DOMICILIO", QStringLiteral("indirizzo, cap, località e provincia"), 500), 4)});
    g_car->setBands({{QStringLiteral("CARD")},
                     {QStringLiteral("Data")},
                     {QStringLiteral("Totale")},
                     {},
                     {QStringLiteral("Nominativo Card Fidelity")}});
    g_car->removable = false; // Delete marks a card, never removes it
    // Enter visits the code and the issue date of each card; a new line
    // starts on the code.
    const int fidelity = g_car->columnByName(QStringLiteral("DBG_CARCFIDELITY"));
    const int emissione = g_car->columnByName(QStringLiteral("DBG_CARDATAEMI"));
    g_car->startColumn = [fidelity] { return fidelity; };
    // Leaving the issue date of a card that has a code names the first visible column, which
    // carries on with the next row. A card without a code, a read error or any other column gives
    // -1, which names no column and leaves the move to the grid.
    g_car->nextColumn = [this, g_car, emissione](uint32_t recno, int colonna) {
        if (colonna != emissione)
            return -1;
        Tabella &carte = Copia(Sottotabella_cliente::Carte);
        try {
            carte.Go(recno);
            const std::vector<int> colonne = g_car->visibleColumnsInOrder();
            if (!carte.GetTrimString("CFIDELITY").isEmpty() && !colonne.empty())
                return colonne.front(); // the next row
        } catch (const TableError &) {
        }
        return -1;
    };
    // Down on the last card is consumed: the grid stays on that row and goes to its code. With an
    // editor open, with a modifier or on an earlier row the key goes on as usual.
    g_car->onKeyDown = [g_car, fidelity](QKeyEvent *e) {
        if (e->key() != Qt::Key_Down || (e->modifiers() & ~Qt::KeypadModifier) || g_car->editorOpen())
            return false;
        const int righe = g_car->rowCount();
        const QModelIndex i = g_car->currentIndex();
        if (righe > 0 && i.isValid() && i.row() < righe - 1)
            return false;
        g_car->goToRow(righe - 1, fidelity);
        return true;
    };
    g_car->validate = [this](uint32_t recno, const QString &campo, QString &testo) {
        if (campo == u"CFIDELITY")
            return Codice_carta(recno, testo);
        if (campo == u"TOTCAR")
            return Numero_nei_limiti(testo, 9999999999.9999,
                                     QStringLiteral("ATTENZIONE !\n\nValori possibili : 0 - 9.999.999.999,9999"));
        if (campo == u"NOTE" || campo == u"NOME" || campo == u"EMAIL" || campo == u"TELEFONO" || campo == u"DOMICILIO")
            testo = testo.trimmed();
        if (campo == u"EMAIL")
            testo = testo.toLower();
        if (campo == u"DATAEMI" || campo == u"DATAULT")
            return Data_cella_griglia(testo);
        return true;
    };

    // Packaging held by the customer: shown, never edited.
    Pagina(QStringLiteral("imballi"), QStringLiteral("dxTS_IMBALLI"));
    DBG_IMB = new ui::WorkGrid(this, QStringLiteral("DBG_IMB"));
    Griglia_sola_lettura(DBG_IMB);
    // Enter moves without appending rows.
    DBG_IMB->onKeyDown = [](QKeyEvent *e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; };
    auto quantita = [](ui::GridColumn c) {
        c.getText = [](const QVariant &v) {
            return Formatta_picture(v.toDouble(), {.picture = QStringLiteral("@ZE 999999999")});
        };
        return c;
    };
    ui::GridColumn giaini = quantita(Colonna("DBG_IMB", "GIAINI", QStringLiteral("inizio anno"), 100, 'N', true));
    giaini.color = QColor(255, 255, 221);
    DBG_IMB->setColumns({Colonna("DBG_IMB", "IMBALLO", QStringLiteral("codice"), 60, 'C', true, true),
                         Colonna("DBG_IMB", "DESCIMB", QStringLiteral("descrizione"), 383, 'C', true),
                         quantita(Colonna("DBG_IMB", "GIACENZA", QStringLiteral("giacenza"), 100, 'N', true)), giaini});
    DBG_IMB->setBands({{QStringLiteral("Imballo")}});
    DBG_IMB->setLastColumnFills(true);
    Riga({}, {DBG_IMB});
    // The numbers given to In_banda are positions in these lists. For the groups, 0 is code and
    // description, 1 the seven discounts, 2 the price under an empty heading and 3 the commission;
    // an entry removed here would shift the headings after it.
    g_cvg->setBands({{QStringLiteral("Gruppo")}, {QStringLiteral("% Sconto")}, {}, {QStringLiteral("%")}});
    g_cva->setBands({{QStringLiteral("Articolo")},
                     {},
                     {QStringLiteral("% Sconto")},
                     {QStringLiteral("%")},
                     {},
                     {QStringLiteral("DATI IN AGGIORNAMENTO")}});
    g_cla->setBands({{QStringLiteral("Classe")}, {}, {QStringLiteral("Data")}});
    g_cla->setLastColumnFills(true); // the class columns fill the grid

    // Conditions: the code through its lookup, discounts 0..99,99, prices
    // not negative, dates completed and checked.
    for (const auto &[s, g] :
         {std::pair{Sottotabella_cliente::Gruppi, g_cvg}, std::pair{Sottotabella_cliente::Articoli, g_cva},
          std::pair{Sottotabella_cliente::Classi, g_cla}}) {
        const Sottotabella_cliente st = s;
        const bool gruppi = st == Sottotabella_cliente::Gruppi;
        // Enter: an empty code is checked (and refused) where it stands; from
        // the code the focus skips the description.
        g->nextColumn = [](uint32_t, int colonna) { return colonna == 0 ? 2 : -1; };
        // Works just on the code column with no editor open and nothing in the cell, the one case
        // where Enter would otherwise leave a row without a code. A filled cell returns false and
        // follows the usual path through nextColumn.
        g->onKeyDown = [g](QKeyEvent *e) {
            if ((e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) || (e->modifiers() & ~Qt::KeypadModifier) ||
                g->editorOpen() || g->focusedColumn() != 0)
                return false;
            const QModelIndex i = g->currentIndex();
            if (!i.isValid() || !i.data(Qt::DisplayRole).toString().trimmed().isEmpty())
                return false;
            g->checkEmptyCell();
            return true;
        };
        g->validate = [this, st, gruppi, percento](uint32_t recno, const QString &campo, QString &testo) {
            // The three grids share this handler, and the sub-table's descriptor tells which field
            // is its code. That one is handed to Codice_riga, which may open a list and rewrite
            // the text.
            if (campo == QLatin1String(Sottotabella(st).codice))
                return Codice_riga(st, recno, testo);
            if (campo.startsWith(u"SCONTO") || campo == u"PROVVI")
                return Numero_nei_limiti(testo, 99.99, percento);
            if (campo == u"PREZZO" || campo == u"PREZZONEW")
                return Numero_nei_limiti(
                    testo, 9999999999.9999,
                    gruppi ? QStringLiteral("ATTENZIONE !\n\nValori possibili : 0 - 9999999999,9999")
                           : QStringLiteral("ATTENZIONE !\n\nValori possibili : 0 - 9.999.999.999,9999"));
            if (campo == u"DATAAGG" || campo == u"INIZIO" || campo == u"FINE")
                return Data_cella_griglia(testo);
            return true;
        };
    }

    // The checks act only while CLIENTI is open and the form is the active
    // window; otherwise the value is not taken. The province, the
    // customer's article code and the class quantity have no check.
    for (ui::WorkGrid *g : {des, g_cvg, g_cva, g_cla, g_car}) {
        // The capture moves the present check into the wrapper before the assignment replaces it,
        // so the wrapper calls the old check and not itself. This loop must come after all the
        // checks are set: one assigned later would drop the test on the active window. The notes
        // grid is left out, as its check just cuts the text.
        g->validate = [this, controllo = std::move(g->validate)](uint32_t recno, const QString &campo, QString &testo) {
            const bool libero = campo == u"PRO_CONS" || campo == u"CLIART" || campo == u"QTA";
            if (!libero && !Celle_controllate())
                return false;
            return controllo(recno, campo, testo);
        };
    }
}

bool TFM_GESCLI::Celle_controllate()
{
    return Archivio().IsOpen() && isActiveWindow();
}

// A card code is refused when another row of the grid has it or when it is
// another customer's card; a new code gives an undated card today's date.
bool TFM_GESCLI::Codice_carta(uint32_t recno, QString &testo)
{
    // The text is normalised before the comparisons, and testo receives the same form, so the grid
    // stores exactly what was compared: " ab12 " is looked for and kept as "AB12".
    const QString codice = testo.trimmed().toUpper();
    testo = codice;
    Tabella &carte = Copia(Sottotabella_cliente::Carte);
    std::set<uint32_t> proprie; // the stored cards the grid holds
    try {
        if (!codice.isEmpty()) {
            const uint32_t righe = carte.RecCount();
            for (uint32_t n = 1; n <= righe; ++n) {
                carte.Go(n);
                // PUNTA holds the record of the stored card a grid row came from; a row added in
                // the grid has none and is not collected. The row being edited counts here too,
                // though the duplicate test below skips it.
                if (!carte.IsDeleted() && carte.GetLong("PUNTA") > 0)
                    proprie.insert(uint32_t(carte.GetLong("PUNTA")));
                if (n != recno && !carte.IsDeleted() && carte.GetTrimString("CFIDELITY").toUpper() == codice) {
                    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCard già selezionata"));
                    return false;
                }
            }
        }
    } catch (const TableError &e) {
        Errore_tabella(carte, e);
        return false;
    }
    // An empty code is accepted: it is compared with nothing, and the row gets no issue date
    // below.
    if (!codice.isEmpty()) {
        Tabella *clicard = Tabella_laterale(QStringLiteral("CLICARD"));
        int mmcc = 0, ssss = 0;
        uint32_t trovata = 0;
        try {
            trovata = Trova_carta_fedelta(codice, mmcc, ssss, clicard);
        } catch (const TableError &e) {
            Errore_tabella(*clicard, e);
            return false;
        }
        // A stored card of the loaded customer is one of the grid's rows: the
        // check on the grid above governs it.
        const bool propria = Record_caricato && proprie.count(trovata) > 0;
        // Refused when the stored card belongs to an account and is not one of the grid's own
        // rows. A card found without a master or sub-account is free and can be taken. On a new
        // customer propria is false, so any card that has an owner is refused.
        if (trovata > 0 && mmcc > 0 && ssss > 0 && !propria) {
            QString nome;
            Tabella &clienti = Archivio();
            try {
                // The owner's name is looked up in the same table the form stands on, so order and
                // record are put back for the customer on screen. An error here just leaves the
                // name empty: the refusal is still shown and returned.
                const int ordine = clienti.IndexOrd();
                clienti.Refresh();
                clienti.SetOrder(1);
                // The key is master and sub-account, each brought to 4 characters and joined; the
                // same key opens the seeks on the packaging and, with the year added, on the
                // turnover.
                if (clienti.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)))
                    nome = clienti.GetTrimString("RAG_SOC");
                clienti.SetOrder(ordine);
                if (Record_corrente > 0)
                    clienti.Go(Record_corrente);
            } catch (const TableError &e) {
                Errore_tabella(clienti, e);
            }
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCard Fidelity già assegnata al Cliente\n\n") +
                             Numero_con_zeri(mmcc, 4) + QStringLiteral(" / ") + Numero_con_zeri(ssss, 4) +
                             QLatin1Char(' ') + nome);
            return false;
        }
    }
    try {
        // The scan above left the work table on another row, so it goes back to the edited one
        // before the date is read. A date already present is kept.
        carte.Go(recno);
        if (!codice.isEmpty() && carte.GetDate("DATAEMI").isNull()) {
            carte.ReplaceDate("DATAEMI", Oggi());
            carte.Commit();
        }
    } catch (const TableError &e) {
        Errore_tabella(carte, e);
        return false;
    }
    return true;
}

// The packaging balances of the loaded customer, with their descriptions.
void TFM_GESCLI::Carica_imballi()
{
    Tabella &imbcli = *Tabella_laterale(QStringLiteral("IMBCLI"));
    Tabella *imballi = Tabella_laterale(QStringLiteral("IMBALLI"));
    const int mmcc = Archivio().GetLong("MMCC");
    const int ssss = Archivio().GetLong("SSSS");
    try {
        // Emptied before anything is read, so an error below can't leave the previous customer's
        // packaging on screen.
        m_imballi->Zap();
        imbcli.Refresh();
        imbcli.SetOrder(1);
        // The key holds the account without the packaging code, so the seek is meant to land on
        // the first row of the customer. The loop ends at the first row of another account; a
        // customer with no packaging fails its condition at once, whatever row the soft seek
        // stopped on.
        imbcli.SetSoftSeek(true);
        imbcli.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4));
        imbcli.SetSoftSeek(false);
        for (; !imbcli.Eof() && imbcli.GetLong("MMCC") == mmcc && imbcli.GetLong("SSSS") == ssss; imbcli.Skip(1)) {
            m_imballi->AppendBlank();
            Copia_record(*m_imballi, imbcli);
            Codice_cercato imballo{.codice = imbcli.GetTrimString("IMBALLO"), .tabella = imballi};
            // A row without a code is kept with an empty description instead of being searched
            // for.
            if (!imballo.codice.isEmpty())
                Cerca_imballo(imballo);
            m_imballi->ReplaceString("DESCIMB", imballo.descrizione);
            m_imballi->ReplaceLong("PUNTA", imbcli.RecNo());
            m_imballi->Commit();
        }
    } catch (const TableError &e) {
        // Soft seek is a setting of the table and would outlast this method. An exception may
        // arrive while it is on, so it is switched off here as well.
        imbcli.SetSoftSeek(false);
        Errore_tabella(imbcli, e);
    }
    // Runs after an error too, so the grid shows the rows copied up to then.
    DBG_IMB->reload();
}

// The code of a condition row: found exactly, or chosen in its list; the
// row's description follows. An empty or unknown code is refused.
bool TFM_GESCLI::Codice_riga(Sottotabella_cliente s, uint32_t recno, QString &testo)
{
    const Descrizione_sottotabella &d = Sottotabella(s);
    const QString codice = testo.trimmed().toUpper();
    if (codice.isEmpty())
        return false;
    // A sub-table without a table of codes has nothing to check against, and its code is refused.
    Tabella *t = Tabella_laterale(QString::fromLatin1(d.anagrafe));
    if (!t)
        return false;
    bool trovato = false;
    try {
        t->Refresh();
        t->SetOrder(1);
        // The code is padded to the key's full width so that it matches whole. With a width of 6,
        // "AB" is sought as "AB" and four blanks, and a stored "ABC" is not taken for it.
        trovato = t->Seek(codice.leftJustified(d.larghezza_codice, QLatin1Char(' ')));
        if (!trovato) {
            t->SetSoftSeek(true);
            // Sought again without padding, to open the list near what was typed: on a code that
            // begins with it when there is one, at the top when the seek fails.
            if (!t->Seek(codice))
                t->GoTop();
            t->SetSoftSeek(false);
            const bool articoli = s == Sottotabella_cliente::Articoli;
            const bool classi = s == Sottotabella_cliente::Classi;
            const QString chiave = QStringLiteral("UPPER(\"°\")");
            trovato = Apri_lista(*t, {.titolo = articoli ? QStringLiteral("Articoli")
                                                : classi ? QStringLiteral("Classi")
                                                         : QStringLiteral("Gruppi"),
                                      .colonne = {{.campo = QStringLiteral("CODICE"),
                                                   .didascalia = QStringLiteral("Codice"),
                                                   .larghezza = articoli ? 200 : 100,
                                                   .ordine = 1,
                                                   .chiave = chiave},
                                                  {.campo = QStringLiteral("DESC"),
                                                   .didascalia = QStringLiteral("Descrizione"),
                                                   .larghezza = articoli ? 400
                                                                : classi ? 300
                                                                         : 230,
                                                   .ordine = classi ? 0 : 2,
                                                   .chiave = classi ? QString() : chiave}}}) &&
                      !t->Eof();
        }
    } catch (const TableError &e) {
        Errore_tabella(*t, e);
        return false;
    }
    // The code is read from the table's record and not from the typed text, so the direct hit and
    // the choice in the list store the same form. A list closed without a choice leaves it empty,
    // and the cell is refused.
    const QString scelto = trovato ? t->GetTrimString("CODICE").toUpper() : QString();
    if (scelto.isEmpty())
        return false;
    testo = scelto;
    Tabella &lavoro = Copia(s);
    try {
        // Just the description is written here; the code goes back through testo for the grid to
        // store. An error refuses the cell, so a code is not accepted without its description.
        lavoro.Go(recno);
        lavoro.ReplaceString("DESC", t->GetTrimString("DESC"));
        lavoro.Commit();
    } catch (const TableError &e) {
        Errore_tabella(lavoro, e);
        return false;
    }
    return true;
}

bool TFM_GESCLI::formShow()
{
    if (!TFM_ANAGRAFICA::formShow() || !Apri_conto())
        return false;
    // Each work copy is created in the session's work area and opened before its grid is attached,
    // since the grid reads from an open table. The first failure returns false and the form does
    // not go on.
    for (int i = 0; i < kSottotabelle_cliente; ++i) {
        const auto s = Sottotabella_cliente(i);
        Tabella &c = *m_copie[size_t(i)];
        if (!Crea_copia_cliente(Sessione_corrente().Area_comune_2, s, c) ||
            !Apri_tabella(c, true, QString::fromLatin1(Sottotabella(s).lavoro)))
            return false;
        Griglie[size_t(i)]->attachTable(&c);
    }
    // The packaging table takes the structure of IMBCLI, plus DESCIMB for the description and
    // PUNTA for the source record; Carica_imballi fills both.
    if (!Crea_tabella_lavoro_punta(*Tabella_laterale(QStringLiteral("IMBCLI")), *m_imballi,
                                   {.cartella = Sessione_corrente().Area_comune_2,
                                    .file = QStringLiteral("_MIMBCLI.DBF"),
                                    .nomi = {QStringLiteral("DESCIMB")},
                                    .tipi = {'C'},
                                    .larghezze = {50},
                                    .decimali = {0}}) ||
        !Apri_tabella(*m_imballi, true, QStringLiteral("_MIMBCLI")))
        return false;
    DBG_IMB->attachTable(m_imballi.get());
    m_web = Clienti_web_attivi(Leggi_impostazioni_ordini_web());
    // Price list proposed for a new customer: none without the file.
    IniFile ini;
    // Three cases: no GESCLI.ini gives 0, no price list proposed; a file without LISDEF gives 1; a
    // value outside 1 to 30 also becomes 1. The two user restrictions below are read from the
    // section named after the user, and just when the file is there.
    m_listino_predefinito = 0;
    if (ini.load(QDir(Sessione_corrente().Cartella_programma)
                     .filePath(QStringLiteral("CONTROLLI/GESCLI.ini"))
                     .toStdString()) &&
        ini.found()) {
        m_listino_predefinito = ini.readInteger(QStringLiteral("ATTIVA"), QStringLiteral("LISDEF"), 1);
        if (m_listino_predefinito < 1 || m_listino_predefinito > 30)
            m_listino_predefinito = 1;
        const QString utente = Sessione_corrente().Codice_utente.trimmed();
        m_blocco_valori = ini.readInteger(utente, QStringLiteral("NOVALORI"), 0) == 1;
        m_blocco_listino = ini.readInteger(utente, QStringLiteral("NOLISTINO"), 0) == 1;
    }
    Carica_combo_listini(m_listino, 30, true, Tabella_laterale(QStringLiteral("DESCLIST")));
    // The turnover's newest year: the next one once the year's closing date
    // falls in it.
    m_ultimo_anno_fatturato = Sessione_corrente().Anno_lavoro;
    if (Tabella *ditta = Tabella_laterale(QStringLiteral("DITTA"))) {
        try {
            ditta->Refresh();
            ditta->GoTop();
            if (!ditta->Eof()) {
                const int anno = ditta->GetLong("DI_ANNOLAV") > 0 ? int(ditta->GetLong("DI_ANNOLAV"))
                                                                  : Sessione_corrente().Anno_lavoro;
                const QDate fine = ditta->GetDate("DI_DATAFLA");
                // The closing date must fall exactly in the year after the working one. An invalid
                // date, one in the working year itself or one two years later leaves the working
                // year as the newest row.
                m_ultimo_anno_fatturato = fine.isValid() && fine.year() == anno + 1 ? anno + 1 : anno;
            }
        } catch (const TableError &e) {
            Errore_tabella(*ditta, e);
        }
    }
    for (int n = 0; n < 6; ++n)
        m_anni_fatturato[n]->setText(QString::number(m_ultimo_anno_fatturato - n));
    // The copies, the price lists and the years are ready by now, and the reset relies on them: it
    // selects the proposed price list and empties the work tables. Only afterwards is a customer
    // loaded or a new one filled in.
    Azzera_scheda_cliente(false);
    if (Rec_da_caricare > 0) {
        Carica_scheda(uint32_t(Rec_da_caricare));
    } else if (Rec_da_caricare == -2) {
        // The hand-over's order: name, additional lines, VAT number, fiscal
        // code, address, post code, town, province, phones, fax, e-mail,
        // IBAN, agent.
        static const char *const campi[] = {"ED_RAG_SOC",    "ED_DE_AGG1",   "ED_DE_AGG2",   "ED_COD_PARTIV",
                                            "ED_COD_FISCAL", "ED_INDIRIZZO", "ED_CAP",       "ED_LOCALITA",
                                            "ED_PROVINCIA",  "ED_TELUFF",    "ED_CELLULARE", "ED_TELEFAX",
                                            "ED_EMAIL",      "ED_IBAN",      "AE_COD_AGE"};
        // A positive Rec_da_caricare loads that record; -2 fills a new entry from
        // Dati_nuovo_cliente by position, in the order of campi. A shorter hand-over fills the
        // first fields and leaves the others empty.
        for (int i = 0; i < 15 && i < Dati_nuovo_cliente.size(); ++i)
            if (auto *e = findChild<QLineEdit *>(QString::fromLatin1(campi[i])))
                e->setText(Dati_nuovo_cliente.at(i).trimmed());
        // Position 12 is the e-mail: it is copied to the invoice address as well, so a customer
        // handed over gets both.
        if (auto *e = findChild<QLineEdit *>(QStringLiteral("ED_EMAILFT")); e && Dati_nuovo_cliente.size() > 12)
            e->setText(Dati_nuovo_cliente.at(12).trimmed());
        Descrizioni();
        // The values set here are not typed input. Clearing the change marks keeps a later exit
        // from treating them as edits.
        keys().clearAllChanged();
    }
    return true;
}

// --- reset -----------------------------------------------------------------

void TFM_GESCLI::Dopo_azzeramento()
{
    // The tables are tested for being open because a reset can come before they are. Each has its
    // own try, so an error in one is told and the others are still emptied, and the grid is
    // reloaded in both cases.
    for (int i = 0; i < kSottotabelle_cliente; ++i) {
        Tabella &c = *m_copie[size_t(i)];
        try {
            if (c.IsOpen())
                c.Zap();
        } catch (const TableError &e) {
            Errore_tabella(c, e);
        }
        Griglie[size_t(i)]->reload();
    }
    try {
        if (m_imballi->IsOpen())
            m_imballi->Zap();
    } catch (const TableError &e) {
        Errore_tabella(*m_imballi, e);
    }
    DBG_IMB->reload();
    Azzera_conto();
    // Releases the locks the form holds on the real sub-tables, so that other users can work on
    // the rows of the customer just left.
    for (const char *n : {"CLIDESTI", "CLINOTE", "CONDGRU", "CONDVEND", "CONDCLAS", "CLICARD"})
        if (Tabella *t = Tabella_laterale(QString::fromLatin1(n)); t && t->IsOpen())
            t->Unlock(0);
    // The town's code and the checked revenue account are members, not fields, so clearing the
    // fields does not touch them. Left as they were, the next customer could get a fiscal code
    // computed from the previous one's birthplace.
    m_comune_nascita.clear();
    m_ricavo_mmcc = m_ricavo_ssss = 0;
    m_sesso->setCurrentIndex(-1);
    m_trattamento->setCurrentIndex(-1);
    m_ragg_bolle->setCurrentIndex(2);
    // The proposed list may exceed the entries loaded from DESCLIST; then 0, no list, is selected.
    m_listino->setCurrentIndex(m_listino_predefinito < m_listino->count() ? m_listino_predefinito : 0);
    Blocchi_utente();
    // The buttons of an empty entry: guided search, supplier import and the web exchange, the last
    // with the web settings active. Dopo_caricamento sets the opposite state, so a button added to
    // one list belongs in the other too.
    Mostra_pulsante(TB_STAMPA, false);
    Mostra_pulsante(TB_RICERCA, true);
    Mostra_pulsante(TB_INSFOR, true);
    Mostra_pulsante(TB_IMPCLI, m_web);
    Mostra_pulsante(TB_EXPCLI, m_web);
    // An empty text is the start of the series cycle: the next PN_FATTURATIClick turns it into
    // "Totale".
    PN_FATTURATI->setText(QString());
    PN_FIDELITY->setEnabled(true);
    for (auto &riga : m_fatturato)
        for (ui::DescLabel *l : riga)
            l->clear();
    m_dic_intent->clear();
    m_data_intent->setDateText(ui::DateEdit::kEmpty);
    Mostra_pulsante(TB_CONFCON, false);
    Azzera_intestazione(BTR_CLIENTE);
}

void TFM_GESCLI::Azzera_scheda_cliente(bool solo_pulizia)
{
    // The fields are cleared before the first page is shown. With solo_pulizia the method stops
    // there and the form is not put into the state of a new entry.
    Azzera_variabili();
    if (Pagine())
        Pagine_widget()->setCurrentIndex(DA);
    if (!solo_pulizia)
        Stato_inserimento();
}

// --- loading -----------------------------------------------------------------

void TFM_GESCLI::Dopo_caricamento()
{
    Tabella &t = Archivio();
    // The lists by their own value tables (an unknown value selects nothing).
    const QString sesso = t.GetTrimString("SESSO").toUpper();
    m_sesso->setCurrentIndex(sesso == u"M" ? 0 : sesso == u"F" ? 1 : -1);
    const QString tratta = t.GetTrimString("DATITRATTA").toUpper();
    m_trattamento->setCurrentIndex(tratta == u"S" ? 0 : tratta == u"N" ? 1 : -1);
    const int listino = t.GetInteger("LISTINO");
    // The position is the list number, valid from 1 to 30 and below the number of entries loaded.
    // A stored 35, or a 12 with ten entries, shows entry 0.
    m_listino->setCurrentIndex(listino >= 1 && listino <= 30 && listino < m_listino->count() ? listino : 0);
    for (const char *n : {"ARTSOLOCV", "CHECKEAN", "GESIMB", "SPLITPAY"})
        if (auto *c = findChild<QComboBox *>(QStringLiteral("CB_") + QString::fromLatin1(n)))
            c->setCurrentIndex(t.GetInteger(n) == 1 ? 1 : 0);
    // DIC_INTENT is one text: characters 0 to 23 the protocol, 24 a blank, 25 to 34 the date. It
    // is read without trimming, because a trim at the start would shift the date. An invalid date
    // shows as empty.
    const QString intento = t.GetString("DIC_INTENT");
    m_dic_intent->setText(intento.left(24).trimmed());
    const QString data_intento = intento.mid(25, 10);
    m_data_intent->setDateText(Controllo_data(data_intento, false, true) ? data_intento : ui::DateEdit::kEmpty);
    Carica_intestazione(BTR_CLIENTE);
    Mostra_pulsante(TB_CONFCON, Abilita_salvataggio);
    Mostra_pulsante(TB_STAMPA, Stampa_ammessa());
    Mostra_pulsante(TB_RICERCA, false);
    Mostra_pulsante(TB_INSFOR, false);
    Mostra_pulsante(TB_IMPCLI, false);
    Mostra_pulsante(TB_EXPCLI, false);
    Blocchi_utente();
    // The click advances the series, so the text is emptied first: a load thus starts on "Totale",
    // whatever series the previous customer was shown with. The call also reads the six years.
    PN_FATTURATI->setText(QString());
    PN_FATTURATIClick();
    PN_FIDELITY->setEnabled(false);
    // The fields are filled by now, which the descriptions need. The sub-table rows and the
    // packaging come next, both read by the account code of the record the table stands on.
    Descrizioni();
    Carica_righe();
    Carica_imballi();
    SB_INFO->setPanelText(1, QStringLiteral(" ") + t.GetTrimString("RAG_SOC"));
}

void TFM_GESCLI::Descrizioni()
{
    for (const Codice_laterale &c : m_codici) {
        // The code is a local copy: what the search writes into it is dropped, so a load does not
        // alter the field. With false no list opens, and an unknown code just leaves its
        // description empty. For numbers "0" counts as empty.
        QString d, codice = c.campo->text().trimmed();
        const bool vuoto = codice.isEmpty() || codice == u"0";
        c.etichetta->setText(!vuoto && c.cerca(false, d, codice) > 0 ? d : QString());
    }
    // The code of the birthplace is not a field, so it is found again from the town and province
    // shown. Without this the fiscal code could not be computed for a loaded customer until the
    // town had been chosen again.
    if (!m_locana->text().trimmed().isEmpty()) {
        Comune_cercato nascita{.comune = m_locana->text(),
                               .provincia = m_provna->text(),
                               .tabella = Tabella_laterale(QStringLiteral("COMUNI"))};
        Cerca_comune(nascita);
        m_comune_nascita = nascita.codice_comune;
    }
    if (Stringa_in_intero(m_mmcc_ricav->text()) > 0)
        Conto_laterale(m_mmcc_ricav, m_ssss_ricav, m_d_ricav, false, true);
    Ricavo_a_video();
}

void TFM_GESCLI::Carica_righe()
{
    const int mmcc = Archivio().GetLong("MMCC");
    const int ssss = Archivio().GetLong("SSSS");
    // Each sub-table is read in its own try: an error is told for that one and the others are
    // still loaded. The table of codes is passed just when the descriptor names one; with null
    // there are no descriptions to look up.
    for (int i = 0; i < kSottotabelle_cliente; ++i) {
        const auto s = Sottotabella_cliente(i);
        const Descrizione_sottotabella &d = Sottotabella(s);
        Tabella *reale = Tabella_laterale(QString::fromLatin1(d.reale));
        try {
            Carica_righe_cliente(s, *reale, *m_copie[size_t(i)],
                                 d.anagrafe ? Tabella_laterale(QString::fromLatin1(d.anagrafe)) : nullptr, mmcc, ssss);
        } catch (const TableError &e) {
            Errore_tabella(*reale, e);
        }
        Griglie[size_t(i)]->reload();
    }
}

void TFM_GESCLI::BTR_CLIENTEClick()
{
    BTR_CODICEClick();
}

void TFM_GESCLI::Carica_scheda(uint32_t record)
{
    Tabella &t = Archivio();
    // The load may leave the table in another order. The one in use is saved and put back after a
    // successful load, so previous and next go on in the order the user was browsing.
    const int ordine = t.IsOpen() ? t.IndexOrd() : 0;
    // The reset shows the first page, so the page on screen is remembered for Fuoco_caricamento,
    // which can return to it. Outside a load the member is -1 and the current page counts.
    m_pagina_caricamento = Pagine() ? Pagine_widget()->currentIndex() : -1;
    TFM_ANAGRAFICA_CONTO::Carica_scheda(record);
    m_pagina_caricamento = -1;
    if (!Record_caricato || ordine == t.IndexOrd())
        return;
    try {
        t.SetOrder(ordine);
    } catch (const TableError &e) {
        Errore_tabella(t, e);
    }
}

QWidget *TFM_GESCLI::Fuoco_caricamento() const
{
    // A page listed here stays open after a load, with the focus on its first field. On the grid
    // pages, which are not listed, the load ends on the first page with the focus on the name.
    static const std::pair<const char *, const char *> primi[] = {{"dxTS_DA", "ED_RAG_SOC"},
                                                                  {"dxTS_AD", "ED_DESTI_CONS"},
                                                                  {"dxTS_CB", "ED_BANCAAPPO"},
                                                                  {"dxTS_DC", "CB_COD_ALLEGA"},
                                                                  {"dxTS_FATTURATI", "AE_XFATTURATI"}};
    QTabWidget *pagine = Pagine_widget();
    const int p = m_pagina_caricamento >= 0 ? m_pagina_caricamento : pagine->currentIndex();
    const QString nome = p >= 0 && p < pagine->count() ? pagine->widget(p)->objectName() : QString();
    for (const auto &[pagina, campo] : primi)
        if (nome == QLatin1String(pagina)) {
            pagine->setCurrentIndex(p);
            return findChild<QWidget *>(QString::fromLatin1(campo));
        }
    pagine->setCurrentIndex(DA);
    return m_ragione;
}

// F5/F6 go through the full reset and load, as a chosen customer does.
void TFM_GESCLI::Carica_navigato()
{
    Carica_scheda(Archivio().RecNo());
}

void TFM_GESCLI::Archivio_vuoto_navigato()
{
    Azzera_scheda_cliente(false);
}

// --- field exits -------------------------------------------------------------

QString TFM_GESCLI::Sesso() const
{
    return m_sesso->currentIndex() == 0   ? QStringLiteral("M")
           : m_sesso->currentIndex() == 1 ? QStringLiteral("F")
                                          : QString();
}

void TFM_GESCLI::Codice_fiscale_calcolato()
{
    // Every datum has to be there, the town's code included, and the fiscal code has to be empty:
    // one typed or stored is never overwritten. The callers can therefore try it after any change
    // without testing anything themselves.
    if (m_nome->text().trimmed().isEmpty() || m_cognome->text().trimmed().isEmpty() ||
        m_locana->text().trimmed().isEmpty() || m_comune_nascita.trimmed().isEmpty() || m_datana->isEmptyDate() ||
        !m_datana->date().isValid() || Sesso().isEmpty() || !m_fiscale->text().trimmed().isEmpty())
        return;
    m_fiscale->setText(
        Calcola_codice_fiscale(m_cognome->text(), m_nome->text(), m_datana->dateText(), Sesso(), m_comune_nascita));
}

void TFM_GESCLI::Carta_digitata()
{
    const QString codice = ED_CFIDELITY->text().trimmed().toUpper();
    if (codice.isEmpty()) {
        m_ragione->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A refused card empties the field and keeps the focus in it, ready for another code.
    auto rifiuta = [this](const QString &messaggio) {
        Mostra_messaggio(messaggio);
        ED_CFIDELITY->clear();
        ED_CFIDELITY->setFocus(Qt::OtherFocusReason);
    };
    // Two steps: the card gives the account, the account gives the customer's record. A card that
    // is unknown and one without an account get the same message; a card whose customer is missing
    // from CLIENTI gets the second one, with the account it names.
    int mmcc = 0, ssss = 0, record = 0;
    Tabella *carte = Tabella_laterale(QStringLiteral("CLICARD"));
    try {
        if (Trova_carta_fedelta(codice, mmcc, ssss, carte) == 0 || mmcc <= 0 || ssss <= 0)
            return rifiuta(QStringLiteral("ATTENZIONE ! Card Fidelity inesistente."));
        Conto_cercato conto{.clienti = &Archivio(), .mmcc = mmcc, .ssss = ssss, .tipo = QStringLiteral("C")};
        record = Trova_conto(conto);
    } catch (const TableError &e) {
        Errore_tabella(carte ? *carte : Archivio(), e);
        return;
    }
    if (record <= 0)
        return rifiuta(QStringLiteral("ATTENZIONE !\n\nCard Fidelity n° ") + codice + QStringLiteral("\n\n") +
                       QStringLiteral("Codice Cliente associato : ") +
                       QStringLiteral("%1").arg(mmcc, 4, 10, QLatin1Char('0')) + QStringLiteral(" / ") +
                       QStringLiteral("%1").arg(ssss, 4, 10, QLatin1Char('0')) + QStringLiteral("\n\n") +
                       QStringLiteral("Cliente inesistente in tabella."));
    Carica_scheda(uint32_t(record));
}

void TFM_GESCLI::Fuoco_su(QWidget *w)
{
    if (!w)
        return;
    // The page holding the field is brought to the front before the focus is set, because a field
    // on a hidden page would not be seen. A widget outside the pages, like the name, changes none.
    if (QTabWidget *pagine = Pagine_widget())
        for (int i = 0; i < pagine->count(); ++i)
            if (pagine->widget(i)->isAncestorOf(w))
                pagine->setCurrentIndex(i);
    w->setFocus(Qt::OtherFocusReason);
}

void TFM_GESCLI::Ricavo_a_video()
{
    // m_ricavo_mmcc and m_ricavo_ssss are the last pair looked up; Uscita_dato compares the fields
    // with them to decide whether to search again. The name is trimmed before the blank is added,
    // so repeated calls don't add more blanks.
    m_ricavo_mmcc = Stringa_in_intero(m_mmcc_ricav->text());
    m_ricavo_ssss = Stringa_in_intero(m_ssss_ricav->text());
    // The account's name after a blank.
    if (const QString nome = m_d_ricav->text().trimmed(); !nome.isEmpty())
        m_d_ricav->setText(QLatin1Char(' ') + nome);
}

// Entering a field closes the balloon; the recipient code opens it with its
// hint.
void TFM_GESCLI::enterEdit(QWidget *w)
{
    TFM_ANAGRAFICA_CONTO::enterEdit(w);
    QToolTip::hideText();
    if (w == m_indicepa)
        QToolTip::showText(w->mapToGlobal(w->rect().bottomLeft()), w->toolTip(), w);
}

void TFM_GESCLI::exitEdit(QWidget *w)
{
    // The name from the person, whatever field is left.
    if (!m_nome->text().trimmed().isEmpty() && !m_cognome->text().trimmed().isEmpty() &&
        m_ragione->text().trimmed().isEmpty())
        m_ragione->setText(m_cognome->text().trimmed() + QLatin1Char(' ') + m_nome->text().trimmed());
    // A date left empty or valid goes on to the fiscal code; an invalid one
    // is emptied and stops.
    auto *data = dynamic_cast<ui::DateEdit *>(w);
    // Both are taken before the base's exit, which can empty an invalid date. A date that was
    // filled before and is empty afterwards was refused, and the computation is skipped; one that
    // was empty from the start goes on.
    const bool conta = data && (w == m_datana || keys().changed(w));
    const bool vuota = data && data->isEmptyDate();
    // A new entry's typed code that loads no customer goes on to the fiscal
    // code too (a 0 master or sub-account stops).
    const bool codice = w == Codice() && !Record_caricato && keys().changed(w) && Mastro() > 0 &&
                        Stringa_in_intero(Codice()->text()) > 0;
    TFM_ANAGRAFICA_CONTO::exitEdit(w);
    // Record_caricato is tested again because the base's exit may have loaded a customer from the
    // typed code; then there is nothing to compute for a new entry.
    if ((conta && (vuota || !data->isEmptyDate())) || (codice && !Record_caricato))
        Codice_fiscale_calcolato();
}

void TFM_GESCLI::Uscita_codice_fiscale(QLineEdit *w)
{
    TFM_ANAGRAFICA_CONTO::Uscita_codice_fiscale(w);
    // A fiscal code emptied by hand is filled in again here when the personal data are complete.
    Codice_fiscale_calcolato();
}

void TFM_GESCLI::Uscita_campo(QWidget *w)
{
    // Returns at once: the card may have loaded a customer or refused the code, and in neither
    // case has the person's data been edited.
    if (w == ED_CFIDELITY) {
        Carta_digitata();
        return;
    }
    // Every change left that did not stop goes on to the fiscal code.
    if (Uscita_dato(w))
        Codice_fiscale_calcolato();
}

// False where the exit stops short of the fiscal code.
bool TFM_GESCLI::Uscita_dato(QWidget *w)
{
    if (w == Codice() && !Record_caricato)
        return false; // an empty code on a new entry
    for (const Codice_laterale &c : m_codici) {
        if (w != c.campo)
            continue;
        QString d, codice = c.campo->text().trimmed();
        // Empty, or 0 for a number: no description and no list.
        const bool numero = c.campo->objectName().startsWith(QLatin1String("AE_"));
        // A found code just refreshes its description. An unknown one presses the lookup button,
        // so the list opens from what was typed and, with nothing chosen, empties both. The result
        // is true in each case, and the fiscal code is tried next.
        if (numero ? Stringa_in_intero(codice) == 0 : codice.isEmpty()) {
            c.etichetta->clear();
        } else if (c.cerca(false, d, codice) > 0) {
            c.etichetta->setText(d);
        } else {
            c.pulsante->click();
        }
        return true;
    }
    // This editor has no member of its own and no entry in m_codici, so it is recognised by name.
    // An empty rate is accepted; an unknown one opens the list of its button.
    if (w == findChild<QLineEdit *>(QStringLiteral("ED_IVA_AGE"))) {
        auto *e = static_cast<QLineEdit *>(w);
        Codice_cercato iva{.codice = e->text().trimmed(),
                           .tabella = Tabella_laterale(QStringLiteral("TAB_IVA")),
                           .filtro_xbase = kFiltro_agevolata,
                           .filtro_sql = kFiltro_agevolata_sql};
        if (!e->text().trimmed().isEmpty() && Cerca_codice_iva(iva) == 0)
            findChild<ui::LookupButton *>(QStringLiteral("BTR_IVAAGE"))->click();
        return true;
    }
    // The same positive master as last checked keeps its sub-account. Any other value clears
    // sub-account and name, which belonged to the old master: going from 58 to 60 leaves 60 with
    // an empty sub-account.
    if (w == m_mmcc_ricav) {
        const int m = Stringa_in_intero(m_mmcc_ricav->text());
        if (m > 0 && m == m_ricavo_mmcc)
            return false;
        m_ricavo_mmcc = m;
        m_ricavo_ssss = 0;
        m_ssss_ricav->clear();
        m_d_ricav->clear();
        return true;
    }
    if (w == m_ssss_ricav) {
        const int m = Stringa_in_intero(m_mmcc_ricav->text());
        const int c = Stringa_in_intero(m_ssss_ricav->text());
        // The search is skipped when the pair equals the last one checked and is either complete
        // or wholly empty. 58 and 12 left unchanged stop here; 58 without a sub-account, or 12
        // without a master, is looked up each time.
        if (!((c < 1 && m > 0) || (c > 0 && m < 1) || m != m_ricavo_mmcc || c != m_ricavo_ssss))
            return false;
        Conto_laterale(m_mmcc_ricav, m_ssss_ricav, m_d_ricav, true, true);
        Ricavo_a_video();
        return true;
    }
    if (w == m_locana) {
        // Emptying the town clears its code and the province with it. A known town sets the
        // province from the table; an unknown one opens the list, whose choice then sets all
        // three.
        if (m_locana->text().trimmed().isEmpty()) {
            m_comune_nascita.clear();
            m_provna->clear();
        } else {
            Comune_cercato nascita{.comune = m_locana->text(),
                                   .provincia = m_provna->text(),
                                   .tabella = Tabella_laterale(QStringLiteral("COMUNI"))};
            const bool trovato = Cerca_comune(nascita) > 0;
            m_comune_nascita = nascita.codice_comune;
            if (trovato)
                m_provna->setText(nascita.provincia_trovata);
            else
                findChild<ui::LookupButton *>(QStringLiteral("BTR_LOCANA"))->click();
        }
    }
    return true;
}

bool TFM_GESCLI::Tasto(QWidget *w, QKeyEvent *e)
{
    // The keypad flag is not counted as a modifier, so Enter of the numeric pad works like the
    // main one.
    const bool senza_modificatori = !(e->modifiers() & ~Qt::KeypadModifier);
    if (e->key() == Qt::Key_F11 && senza_modificatori) {
        Salva(true);
        return true;
    }
    // F2 is consumed even when the card field is disabled, as it is with a customer loaded, or not
    // visible; nothing else then reacts to it.
    if (e->key() == Qt::Key_F2 && senza_modificatori) {
        if (ED_CFIDELITY->isEnabled() && ED_CFIDELITY->isVisible())
            ED_CFIDELITY->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // Enter leaves these fields for the next one of the data, not of the
    // tab order (null: the field keeps the focus).
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && senza_modificatori) {
        static const std::pair<const char *, const char *> salti[] = {{"AE_COD_REG", "ED_RAG_SOC"},
                                                                      {"ED_CORTESEPR", "ED_BANCAAPPO"},
                                                                      {"ED_INDICEPA", "ED_DESTI_CONS"},
                                                                      {"AE_SPESE_CLI", "CB_COD_ALLEGA"},
                                                                      {"AE_XFATTURATI", nullptr}};
        for (const auto &[da, a] : salti)
            if (w->objectName() == QLatin1String(da)) {
                if (a)
                    Fuoco_su(findChild<QWidget *>(QString::fromLatin1(a)));
                return true;
            }
    }
    for (ui::WorkGrid *g : Griglie)
        if (w == g)
            return Tasto_di_griglia(e);
    return false;
}

// --- saving ------------------------------------------------------------------

QString TFM_GESCLI::Classe_persona(const QString &iso, const QString &partita_iva, const QString &codice_fiscale)
{
    const QString paese = iso.trimmed().isEmpty() ? QStringLiteral("IT") : iso.trimmed().toUpper();
    const QString v = partita_iva.trimmed().toUpper();
    const QString f = codice_fiscale.trimmed().toUpper();
    const bool lettera = !f.isEmpty() && f.at(0) >= u'A' && f.at(0) <= u'Z';
    if (paese != u"IT")
        return QStringLiteral("R");
    if (!v.isEmpty() && kIniziPartita.contains(v.at(0)))
        return lettera ? QStringLiteral("I") : QStringLiteral("G");
    // Without a VAT number a fiscal code starting with 8 or 9 gives E. This comes before the
    // letter test; a code starting with a letter and no VAT number then gives F.
    if (v.isEmpty() && !f.isEmpty() && (f.at(0) == u'8' || f.at(0) == u'9'))
        return QStringLiteral("E");
    // Reached with a VAT number whose first character is outside 0 to 7. The class is G, and
    // Controlli_salvataggio refuses that pair for an Italian customer.
    if (!v.isEmpty())
        return QStringLiteral("G");
    if (lettera)
        return QStringLiteral("F");
    return QStringLiteral("G");
}

bool TFM_GESCLI::Salva(bool continua)
{
    // The save runs inside TB_CONFClick, and Dopo_salvataggio reads both members there, so they
    // are set before the call. m_continua is cleared afterwards, so that a later plain save does
    // not reload the customer. The order is kept because saving can change it.
    m_continua = continua;
    m_ordine_salvataggio = Archivio().IsOpen() ? Archivio().IndexOrd() : 0;
    const bool ok = TB_CONFClick();
    m_continua = false;
    return ok;
}

void TFM_GESCLI::Dati_persona_uscita(Dati_fiscali &f, bool codice_fiscale) const
{
    f.calcola = codice_fiscale;
    Persona_fiscale(f);
}

void TFM_GESCLI::Persona_fiscale(Dati_fiscali &f) const
{
    // One filler serves both the check on leaving a field and the save, so the two work from the
    // same personal data. The birthplace goes in as the town's code, not its name.
    f.persona.cognome = m_cognome->text();
    f.persona.nome = m_nome->text();
    f.persona.identita = m_comune_nascita;
    f.persona.luogo = m_comune_nascita;
    f.persona.sesso = Sesso();
    f.persona.data_nascita = m_datana->dateText();
}

bool TFM_GESCLI::Controlli_salvataggio(bool nuovo)
{
    // The checks run from the account to the custom ones, and the first refusal ends the save
    // before anything is written. The order also matters for the data: the class computed midway
    // is used by several checks after it.
    if (!Controlli_conto(nuovo))
        return false;
    Dati_fiscali f;
    f.cliente = true;
    f.calcola = true;
    f.persona.codice_fiscale = m_fiscale->text().trimmed();
    Persona_fiscale(f);
    // The call receives the two editors themselves, so their texts are read again below instead of
    // being reused from before it.
    if (!Dati_fiscali_salvataggio(f, nuovo, m_partita, m_fiscale))
        return false;

    const QString iso = m_codiso->text().trimmed().isEmpty() ? QStringLiteral("IT") : m_codiso->text().trimmed();
    const QString partita = m_partita->text().trimmed();
    const QString fiscale = m_fiscale->text().trimmed();
    // Kept in a member because Scrivi_altri_campi writes it once all the checks have passed.
    m_classe = Classe_persona(iso, partita, fiscale);
    QString indice = m_indicepa->text().trimmed().toUpper();
    // An empty recipient code of a non-resident is filled in instead of refused: "DE" gets
    // kIvaEstera, "SM" gets kSanMarino, and both then pass the two tests below. A different code
    // typed by hand is refused.
    if (m_classe == u"R" && indice.isEmpty()) {
        indice = iso == u"SM" ? kSanMarino : kIvaEstera;
        m_indicepa->setText(indice);
    }
    if (m_classe == u"R" && iso != u"SM" && indice != kIvaEstera)
        return Ferma(QStringLiteral("ATTENZIONE ! INDICE PA/PRIVATI incongruente per soggetti non residenti."), AD,
                     m_indicepa);
    if (m_classe == u"R" && iso == u"SM" && indice != kSanMarino)
        return Ferma(QStringLiteral("ATTENZIONE ! INDICE PA/PRIVATI incongruente per soggetti residenti a San Marino."),
                     AD, m_indicepa);
    // Residents: empty, or at least 6 characters that are not a foreign code.
    if (m_classe != u"R" && !indice.isEmpty() && (indice.size() < 6 || indice == kIvaEstera || indice == kSanMarino))
        return Ferma(QStringLiteral("ATTENZIONE ! INDICE PA/PRIVATI incongruente per soggetti residenti."), AD,
                     m_indicepa);

    // Skipped when there is neither a VAT number nor a fiscal code, so an Italian customer without
    // tax codes is not held to the rules on the kind of person.
    if (iso == u"IT" && (!partita.isEmpty() || !fiscale.isEmpty())) {
        const QString corpo = partita + QStringLiteral("\nCODICE FISCALE : ") + fiscale + QStringLiteral("\n\n");
        // A private person needs both name and surname. A legal person needs a VAT number starting
        // with 0 to 7: a fiscal code starting with 5 and no VAT number gives class G and stops at
        // the next test.
        if (m_classe == u"F" && (m_nome->text().trimmed().isEmpty() || m_cognome->text().trimmed().isEmpty()))
            return Ferma(QStringLiteral("ATTENZIONE !\n\nTIPO PERSONA : FISICA\n\nPARTITA IVA : ") + corpo +
                             QStringLiteral("Nome e/o Cognome non specificati."),
                         DA, m_nome);
        if (m_classe == u"G" && (partita.isEmpty() || !kIniziPartita.contains(partita.at(0))))
            return Ferma(QStringLiteral("ATTENZIONE !\n\nTIPO PERSONA : GIURIDICA\n\nPARTITA IVA : ") + corpo +
                             QStringLiteral("Tipo Persona incongruente con la Partita IVA."),
                         DC, m_persona);
    }

    const QString protocollo = m_dic_intent->text().trimmed();
    const bool data_valida = !m_data_intent->isEmptyDate() && m_data_intent->date().isValid();
    // True when just one of the two is there: number and valid date must be both present or both
    // absent. A number with an invalid date therefore stops here.
    if (protocollo.isEmpty() != !data_valida)
        return Ferma(QStringLiteral("ATTENZIONE !\n\nDICHIARAZIONE DI INTENTO\n\nIncongruenza tra il N° "
                                    "Protocollo-Progressivo e\nla Data di Ricevuta Telematica."),
                     AD, m_dic_intent);
    // Index 17 is the eighteenth character, the dash that follows 17 digits; a shorter text is
    // caught by the length test before the index is read.
    if (!protocollo.isEmpty() && (protocollo.size() < 18 || protocollo.at(17) != u'-'))
        return Ferma(QStringLiteral("ATTENZIONE !\n\nDICHIARAZIONE DI INTENTO\n\nErrore nella specifica del N° "
                                    "Protocollo-Progressivo.\n\nIl Protocollo di ricezione della dichiarazione di "
                                    "intento\ned il suo progressivo devono essere impostati nel seguente formato :\n\n"
                                    "\"NNNNNNNNNNNNNNNNN-NNNNNN\" 17 cifre per il protocollo, \"-\" segno\ndivisorio, "
                                    "6 cifre per il suo progressivo."),
                     AD, m_dic_intent);
    // An empty PEC address is accepted. The refusal names no page and no field, so the message is
    // shown and the user stays where he was.
    if (!m_pec->text().trimmed().isEmpty() && !Controllo_email(m_pec->text().trimmed()))
        return Ferma(QStringLiteral("ATTENZIONE !\n\nIndirizzo Email PEC errato.\n\nImpossibile confermare i dati "
                                    "del Cliente."),
                     -1, nullptr);
    // The installation's own checks come last, on data that have already passed the ones above.
    return Controlli_personalizzati(this, QStringLiteral("GESCLI"), QStringLiteral("CONTROLLI"));
}

void TFM_GESCLI::Scrivi_altri_campi(bool /*nuovo*/)
{
    Tabella &t = Archivio();
    // The PERSONA_FG field was told in the constructor not to write itself, so the class derived
    // at the save is stored and not the one selected on screen.
    t.ReplaceString("PERSONA_FG", m_classe);
    const QString protocollo = m_dic_intent->text().trimmed();
    const bool data_valida = !m_data_intent->isEmptyDate() && m_data_intent->date().isValid();
    // Padded to 25 characters so that the date starts at position 25, where Dopo_caricamento reads
    // it. A 24-character protocol is followed by one blank; without a date the text ends there.
    t.ReplaceString("DIC_INTENT", protocollo.leftJustified(25, QLatin1Char(' ')) +
                                      (data_valida ? m_data_intent->dateText() : QString()));
}

bool TFM_GESCLI::Dopo_la_scrittura(bool nuovo)
{
    Tabella &t = Archivio();
    // Gathers what the write needs: the open registration, the chart row, the account and name,
    // and for each sub-table the real table and its work copy at the same index. A pair out of
    // step would write one sub-table's rows into another.
    Scrittura_cliente s;
    s.reg = m_registrazione.get();
    s.piacon = Tabella_laterale(QStringLiteral("PIACON"));
    s.riga_piacon = m_riga_piacon;
    // The customer's own code as stored.
    s.mmcc = t.GetLong("MMCC");
    s.ssss = t.GetLong("SSSS");
    s.nome = m_ragione->text().trimmed();
    s.esistente = !nuovo;
    s.prima_della_tabella = Prima_della_tabella;
    const uint32_t record = t.RecNo();
    for (int i = 0; i < kSottotabelle_cliente; ++i) {
        s.reali[size_t(i)] = Tabella_laterale(QString::fromLatin1(Sottotabella(Sottotabella_cliente(i)).reale));
        s.lavoro[size_t(i)] = m_copie[size_t(i)].get();
    }
    QString errore;
    // On failure the message is shown and the registration is left open: Fine_scrittura finds it
    // and undoes what was written.
    if (!Scrivi_conto_e_righe_cliente(s, errore)) {
        Mostra_messaggio(errore);
        return false;
    }
    if (!Chiudi_registrazione())
        return false;
    // The chart row and the saved record are taken over after the registration has closed, so the
    // members never describe a save that was undone. The caller that opened the form on a record
    // or a new entry is told last.
    m_riga_piacon = s.riga_piacon;
    m_salvato = record;
    if (Rec_da_caricare != 0 && Salvato)
        Salvato(int(record));
    return true;
}

void TFM_GESCLI::Fine_scrittura()
{
    // A registration still present here belongs to a save that did not reach its end. The grids
    // are reloaded after the undo, because their work tables may have been touched by the write.
    if (m_registrazione) {
        // Anything written by a save that did not complete is undone.
        Annulla_registrazione();
        for (int i = 0; i < kSottotabelle_cliente; ++i)
            Griglie[size_t(i)]->reload();
    }
    for (const char *n : {"CLIDESTI", "CLINOTE", "CONDGRU", "CONDVEND", "CONDCLAS", "CLICARD"})
        if (Tabella *t = Tabella_laterale(QString::fromLatin1(n)))
            t->Unlock(0);
}

void TFM_GESCLI::Dopo_salvataggio()
{
    // What the customer's DDTs and invoices will refuse or warn about, said
    // now, once the customer is saved.
    if (m_salvato > 0) {
        Tabella &t = Archivio();
        // The check moves the table to the saved customer, so the position is put back afterwards,
        // provided the record still lies within the table.
        const uint32_t corrente = t.RecNo();
        Controllo_cliente_da_fatturare(nullptr, t, m_salvato, false);
        if (corrente > 0 && corrente <= t.RecCount())
            t.Go(corrente);
    }
    Azzera_scheda_cliente(false);
    if (!m_continua)
        return;
    try {
        // Set before the load on purpose: Carica_scheda restores the order it finds when it
        // starts, so this is what brings F5 and F6 back to the order in use before the save.
        Archivio().SetOrder(m_ordine_salvataggio);
    } catch (const TableError &e) {
        Errore_tabella(Archivio(), e);
    }
    Carica_scheda(m_salvato);
    Mostra_messaggio(QStringLiteral("Dati Salvati."));
}

// --- destinations from a workbook ---------------------------------------------

void TFM_GESCLI::TB_EXCELClick()
{
    const QString file = ui::fileDialogs().openFile(QStringLiteral("Preleva Destinazioni da Foglio Excel"), {},
                                                    QStringLiteral("File Excel (*.xls *.xlsx)"));
    if (file.isEmpty())
        return;
    const QString stato = SB_INFO->panelText(0);
    // In every case the grid ends on its first row and column, focused.
    struct Ritorno_griglia
    {
        ui::WorkGrid *g;
        ~Ritorno_griglia()
        {
            // Runs from the destructor, so each return below leaves the grid in the same state.
            // The object is created after a file has been chosen: closing the dialog without one
            // does not move the grid.
            g->reload();
            const std::vector<int> colonne = g->visibleColumnsInOrder();
            g->goToRow(0, colonne.empty() ? 0 : colonne.front());
            g->setFocus(Qt::OtherFocusReason);
        }
    } ritorno{Griglia(Sottotabella_cliente::Destinazioni)};
    xlsx::SheetBlock b;
    QString errore;
    {
        ui::BusyCursor clessidra;
        Mostra_stato(QStringLiteral(" Verifica File ..."));
        if (!xlsx::readSheet(file, b, &errore)) {
            Mostra_stato(stato);
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile aprire il file."));
            return;
        }
        // The first read gives one sheet's cells and the names of all the sheets. The workbook is
        // read again just when that sheet is not the wanted one. The comparison ignores case, and
        // the name is then used as the file spells it.
        QString foglio;
        for (const QString &n : std::as_const(b.sheetNames))
            if (n.compare(QStringLiteral("DESTINATARI"), Qt::CaseInsensitive) == 0)
                foglio = n;
        if (foglio.isEmpty()) {
            Mostra_stato(stato);
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFoglio \"DESTINATARI\" inesistente nel file Excel."));
            return;
        }
        if (b.sheetName != foglio && !xlsx::readSheet(file, b, &errore, foglio)) {
            Mostra_stato(stato);
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore nella lettura delle righe e colonne del Foglio "
                                            "\"DESTINATARI\"."));
            return;
        }
        Mostra_stato(stato);
    }
    if (b.rows == 0 || b.cols == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! File Excel vuoto."));
        return;
    }
    // Exactly seven columns are accepted, A to G, because the values are taken by position; a
    // workbook with one more or one fewer is refused before the question.
    if (b.cols != 7) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFile Excel errato.\n\nIl file deve contenere le seguenti "
                                        "colonne :\n\nA - Destinatario\nB - Indirizzo\nC - C.a.p.\nD - Località\n"
                                        "E - Provincia\nF - Referente\nG - Telefono"));
        return;
    }
    // The values from A1 to G of the last used row, as one array of texts.
    std::vector<std::array<QString, 7>> valori(size_t(b.rows));
    {
        ui::BusyCursor clessidra;
        Mostra_stato(QStringLiteral(" Importazione in corso."));
        // Sheet cells count from 1 and the array from 0, hence r - 1 on one side and k + 1 on the
        // other.
        for (int r = 1; r <= b.rows; ++r)
            for (int k = 0; k < 7; ++k)
                valori[size_t(r - 1)][size_t(k)] = b.at(r, k + 1).asText();
    }
    Mostra_stato(stato);
    if (Chiedi_conferma(QStringLiteral("Prelevamento Destinatari. Confermi ?"), QStringLiteral(" Excel "),
                        ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) != ui::IDYES)
        return;
    Tabella &t = Copia(Sottotabella_cliente::Destinazioni);
    ui::BusyCursor clessidra;
    try {
        for (const std::array<QString, 7> &riga : valori) {
            QString c[7];
            for (size_t k = 0; k < 7; ++k)
                c[k] = riga[k].trimmed();
            // Post code, town and province become one text: "00100", "Roma", "RM" give "00100 Roma
            // RM". Without a post code no blank is left in front, and without a province the trim
            // removes the one at the end.
            const QString luogo =
                ((c[2].isEmpty() ? QString() : c[2] + QLatin1Char(' ')) + c[3] + QLatin1Char(' ') + c[4]).trimmed();
            Mostra_stato(QStringLiteral(" Import Destinatari in corso ..."));
            SB_INFO->setPanelText(1, QStringLiteral(" ") + c[0] + QLatin1Char(' ') + c[1]);
            // A row needs recipient, address and place; one lacking any of them is passed over
            // without a message.
            if (c[0].isEmpty() || c[1].isEmpty() || luogo.isEmpty())
                continue;
            // The rows are added to the work copy after those already there. They reach the real
            // table at the next save, and leaving the customer without saving drops them.
            t.AppendBlank();
            t.ReplaceString("DESTI_CONS", c[0]);
            t.ReplaceString("INDIR_CONS", c[1]);
            t.ReplaceString("CAPLO_CONS", luogo);
            t.ReplaceString("REFERENTE", c[5]);
            t.ReplaceString("TELEFONO", c[6]);
            t.Commit();
        }
    } catch (const TableError &e) {
        // An error ends the import, and the rows committed before it stay in the grid.
        Errore_tabella(t, e);
    }
    Mostra_stato(stato);
    SB_INFO->setPanelText(1, Record_caricato ? QStringLiteral(" ") + m_ragione->text().trimmed() : QString());
}

// --- the notes print ----------------------------------------------------------

void TFM_GESCLI::TB_STAMPANOTEClick()
{
    // Tested here too, as the button's visibility follows the focus. An open cell editor stops the
    // print, because what is being typed is not yet in the work copy.
    if (!Record_caricato || !Editor_chiuso() || !Pulsante_visibile(TB_STAMPA))
        return;
    if (Pagina_fatturato()) {
        Stampa_fatturato();
        return;
    }
    // The template is tried first; the list built below is used when no template is found.
    // Stampa_note_modello returns true also when its print failed, so a failure is not followed by
    // a second print.
    if (Stampa_note_modello())
        return;
    Richiesta_lista_codici r;
    r.titolo = QStringLiteral("SCHEDA NOTE CLIENTE");
    Margini_programma(r);
    r.colonne = {{QString(), QString(), 35}, {QString(), QString(), 165}};
    Tabella &t = Archivio();
    Tabella &note = Copia(Sottotabella_cliente::Note);
    try {
        // The customer's box is read from the record on disk, after a refresh, and not from the
        // fields on screen: a change not yet saved does not appear in it.
        t.Refresh();
        t.Go(Record_corrente);
        for (const auto &[didascalia, valore] : Riquadro_cliente(t))
            r.righe.push_back({didascalia, valore});
        r.righe.push_back({QString(), QString()});
        r.righe.push_back({QStringLiteral("NOTE"), QString()});
        // The notes come from the work copy, so lines typed and not yet saved are printed, and
        // lines deleted in the grid are left out.
        const uint32_t righe = note.RecCount();
        for (uint32_t n = 1; n <= righe; ++n) {
            note.Go(n);
            if (!note.IsDeleted())
                r.righe.push_back({QString(), note.GetTrimString("NOTE")});
        }
    } catch (const TableError &e) {
        Errore_tabella(t, e);
        return;
    }
    QString errore;
    if (!Stampa_lista_codici(r, &errore))
        Mostra_messaggio(errore);
    try {
        t.Imposta_modo_veloce(true);
        t.Go(Record_corrente);
    } catch (const TableError &e) {
        Errore_tabella(t, e);
    }
}

// The notes on the template of the models area ("PER_" copy first): DITTA,
// the customer and the notes' work copy. False when there is none.
bool TFM_GESCLI::Stampa_note_modello()
{
    report::Report r;
    r.parentWidget = this;
    bool trovato = false;
    // Both spellings of the extension are tried, because file names are case-sensitive on some
    // systems; the first one that loads is used.
    for (const char *nome : {"Clienti - Lista Note Cliente.RTM", "Clienti - Lista Note Cliente.rtm"})
        if (!trovato && Carica_modello_report(r, QString::fromLatin1(nome)))
            trovato = true;
    if (!trovato)
        return false;
    Tabella &t = Archivio();
    Tabella &note = Copia(Sottotabella_cliente::Note);
    Tabella *ditta = Tabella_laterale(QStringLiteral("DITTA"));
    try {
        t.Refresh();
        t.Imposta_modo_veloce(false);
        t.Go(Record_corrente);
        note.Imposta_modo_veloce(false);
        note.GoTop();
        // Declared outside the test so that the pipeline lives until after the print; the report
        // is given a bare pointer to it.
        std::unique_ptr<report::Pipeline> pd;
        if (ditta) {
            ditta->Refresh();
            ditta->GoTop();
            pd = report::tablePipeline(QStringLiteral("PP_DITTA"), *ditta, true);
            r.attach(pd.get());
        }
        auto pc = report::tablePipeline(QStringLiteral("PP_CLIENTI"), t, true);
        auto pn = report::tablePipeline(QStringLiteral("PP_NOTE"), note);
        r.attach(pc.get());
        r.attach(pn.get());
        r.deviceType = QStringLiteral("Screen");
        r.documentName = QStringLiteral("Scheda Note Cliente");
        QString errore;
        // A print that returns false without a text shows no message.
        if (!r.print(&errore) && !errore.isEmpty())
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nStampa non eseguita.\n\n") + errore);
        // The pipelines end with this block while the report lives on to the end of the method, so
        // they are detached before they are destroyed.
        r.detach(pn.get());
        r.detach(pc.get());
        if (pd)
            r.detach(pd.get());
        note.Imposta_modo_veloce(true);
        t.Imposta_modo_veloce(true);
        t.Go(Record_corrente);
    } catch (const TableError &e) {
        Errore_tabella(t, e);
    }
    return true;
}

// --- article-condition tools ----------------------------------------------------

int TFM_GESCLI::Listino_cliente() const
{
    // With no list selected the condition tools work on list 1, since they need a list to read
    // from.
    const int n = m_listino->currentIndex();
    return n >= 1 && n <= 30 ? n : 1;
}

bool TFM_GESCLI::Editor_chiuso() const
{
    for (ui::WorkGrid *g : Griglie)
        if (g->editorOpen())
            return false;
    return true;
}

// The article-condition tools run with ARTICOLI open, from the active form and
// with no cell editor open (told).
bool TFM_GESCLI::Strumenti_condizioni()
{
    const Tabella *articoli = Tabella_laterale(QStringLiteral("ARTICOLI"));
    if (!articoli || !articoli->IsOpen() || !isActiveWindow())
        return false;
    if (Editor_chiuso())
        return true;
    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nUscire dal campo in input prima di eseguire la richiesta."));
    return false;
}

void TFM_GESCLI::Valori_listino(int listino, const QString &articolo, double &prezzo, double &sconto,
                                double &provvigione)
{
    Tabella *articoli = Tabella_laterale(QStringLiteral("ARTICOLI"));
    Tabella *listini = Tabella_laterale(QStringLiteral("LISTINI"));
    // One search per value: tipo 1 is the price, 2 the discount, 3 the commission, for the same
    // list and article.
    const auto valore = [&](int tipo) {
        Parametri_valore_listino v{.listino = listino, .codice = articolo, .tipo = tipo, .rileggi = true};
        Valore_listino_articolo(articoli, listini, v);
        return v.valore;
    };
    prezzo = valore(1);
    sconto = valore(2);
    provvigione = valore(3);
}

void TFM_GESCLI::TB_PRELEVAClick()
{
    if (!Strumenti_condizioni())
        return;
    ui::WorkGrid *g = Griglia(Sottotabella_cliente::Articoli);
    // Every end, a refusal too, leaves the grid on its first row.
    g->goToRow(0);
    QClipboard *appunti = QApplication::clipboard();
    if (!appunti) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nProblemi nell'importazione dei dati.\n\nRiprovare."));
        return;
    }
    // The text is taken before the clipboard is emptied, so this run loses nothing; a second run
    // needs the codes to be copied again, after a No as well.
    const QString testo = appunti->text();
    if (testo.trimmed().isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNessun dato presente in Clipboard.\n\nRiprovare."));
        return;
    }
    appunti->clear();
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nImportazione Codici da Clipboard.\n\nNB\nI nuovi codici "
                                       "verranno aggiunti mentre quelli\nesistenti solo aggiornati.\n\nConfermi ?"),
                        QStringLiteral(" Condizione di Vendita "),
                        ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) != ui::IDYES)
        return;
    const int listino = Listino_cliente();
    Tabella &lavoro = Copia(Sottotabella_cliente::Articoli);
    Tabella *articoli = Tabella_laterale(QStringLiteral("ARTICOLI"));
    // The loop moves the work table and adds rows to it, so the grid is detached meanwhile. It is
    // attached again after the block, which is reached on a normal end, on Esc and on a table
    // error.
    g->attachTable(nullptr);
    int nuovi = 0, aggiornati = 0;
    {
        // The inner block ends the long operation and restores the status texts before the grid is
        // attached again and the result is told.
        Ciclo_condizioni ciclo(QStringLiteral(" Importazione codici "), SB_INFO, true);
        ui::LongOperation &op = ciclo.op;
        try {
            // The rows by code, instead of a temporary index.
            QHash<QString, uint32_t> righe;
            const uint32_t n = lavoro.RecCount();
            for (uint32_t r = 1; r <= n; ++r) {
                lavoro.Go(r);
                if (const QString codice = lavoro.GetTrimString("ARTICOLO").toUpper();
                    !lavoro.IsDeleted() && !righe.contains(codice))
                    righe.insert(codice, r); // the first row of a code, as a seek finds it
            }
            // Lines end with a line break: text after the last one is not read.
            // CR LF or a lone LF, as an X11 or Wayland clipboard carries text.
            QStringList linee = testo.split(QRegularExpression(QStringLiteral("\r?\n")));
            // "A", "B" and an unfinished "C" give three parts, and C is dropped. A text ending
            // with a line break loses just the empty part after it, and a text without any line
            // break has nothing to import.
            linee.removeLast();
            int numero = 0;
            for (const QString &linea : linee) {
                ++numero;
                // A true result means the user chose to leave. The rows handled so far are already
                // committed to the work copy and are counted in the final message.
                if (op.step(QStringLiteral(" Importazione linea n° ") + QString::number(numero) +
                            QStringLiteral(" in corso ... ")))
                    break;
                // Just the text before the first tab is read, so lines copied from a sheet with
                // further columns are accepted. An empty code or one above 20 characters is passed
                // over.
                const QString letto = linea.section(QLatin1Char('\t'), 0, 0).trimmed();
                if (letto.isEmpty() || letto.size() > 20)
                    continue;
                // Code, then EAN and supplier's code, then an additional code;
                // the code chain holds no substitute code. A shared additional
                // code opens no list here: it is skipped like an unknown one.
                Articolo_cercato cercato{.testo = letto,
                                         .articoli = articoli,
                                         .ripristina = true,
                                         .artagg = Tabella_laterale(QStringLiteral("ARTAGG")),
                                         .scegli_aggiuntivi = false};
                if (Trova_articolo(cercato) <= 0)
                    continue;
                // From here on the article's own code is used and not the text read: a line with
                // an EAN and one with the article code end on the same row.
                const QString codice = cercato.codice.trimmed().toUpper();
                double prezzo = 0, sconto = 0, provvigione = 0;
                Valori_listino(listino, codice, prezzo, sconto, provvigione);
                if (const auto it = righe.constFind(codice); it != righe.constEnd()) {
                    lavoro.Go(*it);
                    ++aggiornati;
                } else {
                    lavoro.AppendBlank();
                    // The new row enters the index at once, so a code repeated in the clipboard
                    // updates it. Two lines "X1" on an empty grid count as one new and one
                    // updated.
                    righe.insert(codice, lavoro.RecNo());
                    ++nuovi;
                }
                lavoro.ReplaceString("ARTICOLO", codice);
                lavoro.ReplaceString("DESC", cercato.descrizione.trimmed());
                // On a row that exists already, the price, the first discount and the commission
                // are replaced, while the second discount and the customer's article code stay as
                // they were.
                lavoro.ReplaceDouble("PREZZO", prezzo);
                lavoro.ReplaceDouble("SCONTO1", sconto);
                lavoro.ReplaceDouble("PROVVI", provvigione);
                lavoro.Commit();
            }
        } catch (const TableError &e) {
            Errore_tabella(lavoro, e);
        }
    }
    g->attachTable(&lavoro);
    g->goToRow(0);
    Mostra_messaggio(nuovi + aggiornati > 0
                         ? QStringLiteral("ATTENZIONE !\n\nArticoli nuovi : ") + QString::number(nuovi) +
                               QStringLiteral("\nArticoli aggiornati : ") + QString::number(aggiornati) +
                               QStringLiteral("\n\nOperazione terminata.")
                         : QStringLiteral("ATTENZIONE !\n\nNessun codice aggiornato o nuovo."));
}

void TFM_GESCLI::TB_AGGIORNAClick()
{
    if (!Strumenti_condizioni())
        return;
    ui::WorkGrid *g = Griglia(Sottotabella_cliente::Articoli);
    g->goToRow(0); // on a No too
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nAggiornamento listino Codici.\n\nConfermi ?"),
                        QStringLiteral(" Condizione di Vendita "),
                        ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) != ui::IDYES)
        return;
    const int listino = Listino_cliente();
    Tabella &lavoro = Copia(Sottotabella_cliente::Articoli);
    // As in the import, the grid is detached while the loop moves the table and is attached again
    // on each way out of the block.
    g->attachTable(nullptr);
    int aggiornati = 0;
    {
        Ciclo_condizioni ciclo(QStringLiteral(" Aggiornamento codici "), SB_INFO, true);
        ui::LongOperation &op = ciclo.op;
        try {
            const uint32_t n = lavoro.RecCount();
            for (uint32_t r = 1; r <= n; ++r) {
                if (op.step(QStringLiteral(" Aggiorna linea n° ") + QString::number(aggiornati) +
                            QStringLiteral(" in corso ... ")))
                    break;
                lavoro.Go(r);
                const QString codice = lavoro.GetTrimString("ARTICOLO").toUpper();
                // Deleted rows and rows without a code are neither looked up nor counted.
                if (lavoro.IsDeleted() || codice.isEmpty())
                    continue;
                double prezzo = 0, sconto = 0, provvigione = 0;
                Valori_listino(listino, codice, prezzo, sconto, provvigione);
                // The row is selected again after the price list searches, so that the three
                // values go to the row they were looked up for.
                lavoro.Go(r);
                lavoro.ReplaceDouble("PREZZO", prezzo);
                lavoro.ReplaceDouble("SCONTO1", sconto);
                lavoro.ReplaceDouble("PROVVI", provvigione);
                lavoro.Commit();
                ++aggiornati;
            }
        } catch (const TableError &e) {
            Errore_tabella(lavoro, e);
        }
    }
    g->attachTable(&lavoro);
    g->goToRow(0);
    Mostra_messaggio(aggiornati == 0 ? QStringLiteral("ATTENZIONE !\n\nNessun codice aggiornato.")
                                     : QStringLiteral("ATTENZIONE !\n\nArticoli aggiornati : ") +
                                           QString::number(aggiornati) + QStringLiteral("\n\nOperazione terminata."));
}

void TFM_GESCLI::TB_ESCCVAClick()
{
    Esporta_griglia_excel(QStringLiteral("CLIENTE - Condizioni di Vendita"), *Griglia(Sottotabella_cliente::Articoli),
                          SB_INFO);
}

void TFM_GESCLI::TB_RIPETEClick()
{
    ui::WorkGrid *g = Griglia(Sottotabella_cliente::Articoli);
    const int colonna = g->currentIndex().column();
    // The column with the cursor decides which discount is repeated: the names are the grid name
    // plus SCONTO1 or SCONTO2. Any other column, or no current row, is refused with the message
    // below.
    const int n = colonna == g->columnByName(QStringLiteral("DBG_CVASCONTO1"))   ? 1
                  : colonna == g->columnByName(QStringLiteral("DBG_CVASCONTO2")) ? 2
                                                                                 : 0;
    if (n == 0 || g->currentRecNo() == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nPosizionarsi su una casella della colonna sconti per il "
                                        "valore da replicare."));
        return;
    }
    if (!Strumenti_condizioni())
        return;
    Tabella &lavoro = Copia(Sottotabella_cliente::Articoli);
    const std::string campo = "SCONTO" + std::to_string(n);
    double valore = 0;
    try {
        // The value is read from the work table and not from the screen. Strumenti_condizioni has
        // made sure that no editor is open, since a number still being typed would not be there
        // yet.
        lavoro.Go(g->currentRecNo());
        valore = lavoro.GetDouble(campo);
    } catch (const TableError &e) {
        Errore_tabella(lavoro, e);
        return;
    }
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nAggiornamento Sconto ") + Arrotonda_testo(2, valore) +
                            QStringLiteral("% su sconto n° ") + QString::number(n) + QStringLiteral(".\n\nConfermi ?"),
                        QStringLiteral(" Condizione di Vendita "),
                        ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) != ui::IDYES) {
        g->goToRow(0); // a No ends on the first row too
        return;
    }
    // Detached after the current row has been read, because that row is asked of the grid.
    g->attachTable(nullptr);
    {
        Ciclo_condizioni ciclo(QStringLiteral(" Aggiornamento codici "), SB_INFO, false);
        ui::LongOperation &op = ciclo.op;
        try {
            const uint32_t righe = lavoro.RecCount();
            for (uint32_t r = 1; r <= righe; ++r) {
                // Leaving midway keeps the rows already changed: each one is committed on its own.
                if (op.step(QStringLiteral(" Aggiornamento in corso ... ")))
                    break;
                lavoro.Go(r);
                if (lavoro.IsDeleted())
                    continue;
                lavoro.ReplaceDouble(campo, valore);
                lavoro.Commit();
            }
        } catch (const TableError &e) {
            Errore_tabella(lavoro, e);
        }
    }
    g->attachTable(&lavoro);
    g->goToRow(0);
    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nOperazione terminata."));
}

bool TFM_GESCLI::Pagina_fatturato() const
{
    return Pagine_widget() && Pagine_widget()->currentWidget() == m_pagina_fatturato;
}

// The print shows with a customer loaded, in the notes grid or on the
// turnover page.
bool TFM_GESCLI::Stampa_ammessa() const
{
    return Record_caricato && (Pagina_fatturato() || m_griglia_fuoco == Griglia(Sottotabella_cliente::Note));
}

void TFM_GESCLI::Fuoco_griglia(ui::WorkGrid *g)
{
    // The grid being left is dealt with first and the one entered afterwards. Going from the notes
    // to the destinations thus hides the print and then shows the import; the other order would
    // hide what has just been shown.
    if (m_griglia_fuoco) {
        // Leaving a sub-grid hides both; the turnover page keeps its print.
        Mostra_pulsante(TB_EXCEL, false);
        if (!Pagina_fatturato())
            Mostra_pulsante(TB_STAMPA, false);
    }
    // Set before the buttons are shown, and read by Stampa_ammessa, so the page handler and this
    // method agree on which grid has the focus.
    m_griglia_fuoco = g;
    if (g == Griglia(Sottotabella_cliente::Destinazioni))
        Mostra_pulsante(TB_EXCEL, true);
    else if (g == Griglia(Sottotabella_cliente::Note))
        Mostra_pulsante(TB_STAMPA, Record_caricato);
}

// --- turnover ------------------------------------------------------------------

void TFM_GESCLI::PN_FATTURATIClick()
{
    // The state is the button's own text and each click moves it on: empty gives "Totale", then
    // "Fatturato 1", "Fatturato 2" and "Totale" again. m_tipo_fatturato follows as 0, 1 and 2.
    const QString serie = PN_FATTURATI->text().trimmed().toUpper();
    m_tipo_fatturato = serie == u"TOTALE" ? 1 : serie == u"FATTURATO 1" ? 2 : 0;
    PN_FATTURATI->setText(m_tipo_fatturato == 0   ? QStringLiteral("Totale")
                          : m_tipo_fatturato == 1 ? QStringLiteral("Fatturato 1")
                                                  : QStringLiteral("Fatturato 2"));
    auto fuoco = [this] {
        if (Pagina_fatturato())
            if (auto *e = findChild<QLineEdit *>(QStringLiteral("AE_XFATTURATI")))
                e->setFocus(Qt::OtherFocusReason);
    };
    // With no customer loaded just the name of the series changes; there is no account to read the
    // amounts for.
    if (!Record_caricato) {
        fuoco();
        return;
    }
    static const char *const mesi[12] = {"GEN", "FEB", "MAR", "APR", "MAG", "GIU",
                                         "LUG", "AGO", "SET", "OTT", "NOV", "DIC"};
    Tabella *fatturato = Tabella_laterale(QStringLiteral("CLSTOFAT"));
    const int mmcc = Archivio().GetLong("MMCC");
    const int ssss = Archivio().GetLong("SSSS");
    ui::BusyCursor clessidra;
    auto importo = [](double v, const char *picture) {
        return Formatta_picture(v, {.picture = QString::fromLatin1(picture), .decimali = 2}) + QLatin1Char(' ');
    };
    auto data = [](const QDate &d) { return d.isValid() ? Data_testo(d) : QString(); };
    for (int n = 0; n < 6; ++n) {
        const int anno = m_ultimo_anno_fatturato - n;
        Togli_messaggio_in_coda(); // input typed meanwhile is lost
        // Declared inside the loop so that each year starts from zero. A year without a row keeps
        // the zeros, which the "@ZE" pictures show as blanks, and gets empty dates.
        double mese[12] = {}, totale = 0, punti = 0;
        QDate fattura, ordine;
        try {
            fatturato->Refresh();
            fatturato->SetOrder(1);
            // The fields are compared again after the seek, so that a row of another customer or
            // year is not taken for the one sought.
            if (fatturato->Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4) + Numero_con_spazi(anno, 4)) &&
                fatturato->GetLong("MMCC") == mmcc && fatturato->GetLong("SSSS") == ssss &&
                fatturato->GetLong("ANNO") == anno) {
                // Total adds the columns ending in _1 and _2, a single series takes its own.
                // January with 100,00 and 50,50 shows 150,50, 100,00 or 50,50 as the button turns.
                for (int s = 1; s <= 2; ++s) {
                    if (m_tipo_fatturato != 0 && m_tipo_fatturato != s)
                        continue;
                    const std::string suffisso = "_" + std::to_string(s);
                    totale = Arrotonda(2, totale + fatturato->GetDouble("TOT" + suffisso));
                    for (int m = 0; m < 12; ++m)
                        mese[m] = Arrotonda(2, mese[m] + fatturato->GetDouble(mesi[m] + suffisso));
                }
                // Dates and points are single columns of the year's row, so they are the same for
                // the three series.
                fattura = fatturato->GetDate("DATA_U_FAT");
                ordine = fatturato->GetDate("DATA_U_ORD");
                punti = fatturato->GetDouble("TOTPUNTI");
            }
        } catch (const TableError &e) {
            Errore_tabella(*fatturato, e);
            return;
        }
        double somma = 0;
        for (int m = 0; m < 12; ++m)
            somma += mese[m];
        // The sum of the months is divided by 12 whatever the number of months with turnover:
        // 600,00 made in three months gives a mean of 50,00.
        const double media = Arrotonda(2, somma / 12);
        // The page and the print's labels, each in its own picture.
        for (int k = 0; k < 14; ++k) {
            const double v = k < 12 ? mese[k] : k == 12 ? totale : media;
            m_fatturato[n][k]->setText(importo(v, k == 13 ? "@ZE 99.999.999,99" : "@ZE 9.999.999,99"));
            // The amounts are also kept as texts for Stampa_fatturato, which reads no turnover
            // itself: the sheet shows the series last chosen on the page.
            m_stampa_fatturato[n][k] = importo(v, "@ZE 99.999.999,99").trimmed();
        }
        m_fatturato[n][14]->setText(data(fattura));
        m_fatturato[n][15]->setText(data(ordine));
        m_fatturato[n][16]->setText(Senza_zeri_decimali(
            Formatta_picture(punti, {.picture = QStringLiteral("@ZE 9999999,9999"), .decimali = 4})));
    }
    fuoco();
}

// The page's sheet RP_STAMPAFAT: a row of labels LBS_ANNO_n, LBS_GEN_n ..
// LBS_DIC_n, LBS_TOT_n, LBS_MED_n per year, the series in LBS_TIPOFAT.
void TFM_GESCLI::Stampa_fatturato()
{
    Richiesta_lista_codici r;
    r.titolo = QStringLiteral("SCHEDA FATTURATO CLIENTE");
    Margini_programma(r);
    r.orizzontale = true;
    Tabella &t = Archivio();
    // The customer is read again from the table for the box, while the series name is the button's
    // text, the same one the stored amounts were computed for.
    try {
        t.Refresh();
        t.Go(Record_corrente);
        r.riquadro = Riquadro_cliente(t);
        r.sottotitolo = QStringLiteral("Tipo Fatturato : ") + PN_FATTURATI->text();
        r.nome_sottotitolo = QStringLiteral("LBS_TIPOFAT");
    } catch (const TableError &e) {
        Errore_tabella(t, e);
        return;
    }
    static const char *const titoli[14] = {"Gennaio",  "Febbraio", "Marzo",  "Aprile",    "Maggio",
                                           "Giugno",   "Luglio",   "Agosto", "Settembre", "Ottobre",
                                           "Novembre", "Dicembre", "TOTALE", "media mese"};
    // Fourteen amounts of up to 13 characters across the landscape page.
    r.colonne.push_back({QString(), QString(), 14});
    // One label name per column, the year first and then the fourteen amounts, in the same order
    // as the columns added below; the row number completes each name.
    r.etichette << QStringLiteral("LBS_ANNO_");
    static const char *const nomi[14] = {"GEN", "FEB", "MAR", "APR", "MAG", "GIU", "LUG",
                                         "AGO", "SET", "OTT", "NOV", "DIC", "TOT", "MED"};
    for (const char *nome : nomi)
        r.etichette << QStringLiteral("LBS_") + QString::fromLatin1(nome) + QLatin1Char('_');
    for (const char *titolo : titoli) {
        // Fourteen columns of 19 beside the 14 of the year take 280 in width, which is why the
        // sheet is landscape and the type small.
        r.colonne.push_back({QString::fromLatin1(titolo), QString(), 19});
        r.colonne.back().punti = 7.5;
        r.colonne.back().destra = true;
    }
    // Each row takes the year from the page's label and the amounts from the texts stored by
    // PN_FATTURATIClick, so sheet and page show the same years.
    for (int n = 0; n < 6; ++n) {
        QStringList riga{m_anni_fatturato[n]->text()};
        for (int k = 0; k < 14; ++k)
            riga << m_stampa_fatturato[n][k];
        r.righe.push_back(riga);
    }
    QString errore;
    if (!Stampa_lista_codici(r, &errore))
        Mostra_messaggio(errore);
}

// --- guided search and supplier import ------------------------------------------

void TFM_GESCLI::TB_RICERCAClick()
{
    const QString cerca = m_ragione->text().trimmed().toUpper();
    if (cerca.isEmpty()) {
        Mostra_messaggio(QStringLiteral("Digitare il testo da ricercare nel campo della Ragione Sociale\nprima di "
                                        "effettuare l'operazione."));
        m_ragione->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString stato = SB_INFO->panelText(0);
    Mostra_stato(QStringLiteral(" Ricerca in corso ..."));
    Tabella &t = Archivio();
    // Starts at 1 so that a scan without any match ends with "Fine Ricerca", just as one in which
    // the last match was passed over.
    int risposta = 1;
    uint32_t scelto = 0;
    {
        ui::BusyCursor clessidra;
        try {
            t.Refresh();
            t.SetOrder(2);
            for (t.GoTop(); !t.Eof(); t.Skip(1)) {
                Togli_messaggio_in_coda(); // input typed meanwhile is lost
                // The nine fields are joined and compared in upper case with the upper-case text,
                // so it is enough that one of them contains it.
                QString testo;
                for (const char *c :
                     {"RAG_SOC", "INDIRIZZO", "LOCALITA", "DE_AGG1", "DE_AGG2", "NOTE1", "NOTE2", "PROVINCIA", "CAP"})
                    testo += t.GetTrimString(c);
                if (!testo.toUpper().contains(cerca))
                    continue;
                const QString cap = t.GetTrimString("CAP");
                const QString scheda =
                    QStringLiteral("CLIENTE :\n\n") + QString::number(t.GetLong("MMCC")) + QLatin1Char('/') +
                    QString::number(t.GetLong("SSSS")) + QLatin1Char(' ') + t.GetTrimString("RAG_SOC") +
                    QLatin1Char('\n') + t.GetTrimString("DE_AGG1") + QLatin1Char('\n') + t.GetTrimString("DE_AGG2") +
                    QLatin1Char('\n') + t.GetTrimString("INDIRIZZO") + QLatin1Char('\n') +
                    (cap.isEmpty() ? QString() : cap + QLatin1Char(' ')) + t.GetTrimString("LOCALITA") +
                    QLatin1Char(' ') + t.GetTrimString("PROVINCIA") + QLatin1Char('\n') + t.GetTrimString("NOTE1") +
                    QLatin1Char('\n') + t.GetTrimString("NOTE2");
                // The arrow replaces the hourglass while the question is open and goes away with
                // this turn of the loop.
                ui::BusyCursor normale(Qt::ArrowCursor);
                risposta = Messaggio_pulsanti(
                    scheda, QStringLiteral("Ricerca Clienti"),
                    {QStringLiteral("Passa al successivo"), QStringLiteral("Abbandona"), QStringLiteral("Accetta")});
                if (risposta == 3) {
                    // The record is remembered and loaded after the scan, because the load moves
                    // the same table the loop is reading.
                    scelto = t.RecNo();
                    break;
                }
                if (risposta == 2)
                    break;
                // "Passa al successivo" or the window closed: the next one;
                // a closed window leaves no "Fine Ricerca" after the scan.
            }
        } catch (const TableError &e) {
            Errore_tabella(t, e);
        }
    }
    Mostra_stato(stato);
    if (scelto > 0) {
        Carica_scheda(scelto);
        return;
    }
    if (risposta == 1)
        Mostra_messaggio(QStringLiteral("Fine Ricerca"));
    // Without a choice the form returns to an empty entry, since the scan has changed the table's
    // position and order.
    Azzera_scheda_cliente(false);
}

void TFM_GESCLI::TB_INSFORClick()
{
    Importa_nel_nuovo(TB_INSFOR, [this] {
        // Runs once the supplier's data are in the fields: the codes get their descriptions, and
        // the save button is shown for the new customer.
        Descrizioni();
        Mostra_pulsante(TB_CONF, true);
    });
}

// --- web customers ------------------------------------------------------------

void TFM_GESCLI::TB_IMPCLIClick()
{
    // The conditions that show the button are tested again, since the import fills a new entry and
    // would overwrite a loaded customer.
    if (!m_web || Record_caricato)
        return;
    const QString partita = m_partita->text().trimmed();
    if (partita.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare la Partita Iva del Cliente da importare."));
        return;
    }
    const QString stato = SB_INFO->panelText(0);
    Esito_clienti_web e;
    {
        ui::BusyCursor clessidra;
        e = Importa_cliente_web(Leggi_impostazioni_ordini_web(), partita,
                                [this](const QString &testo, int) { Mostra_stato(testo); });
    }
    // Two different outcomes: ok false is a failure with its own message, ok true without columns
    // means that no row has this VAT number. In both the form keeps what had been typed.
    if (!e.ok) {
        Mostra_messaggio(e.messaggio);
        Mostra_stato(stato);
        return;
    }
    Mostra_stato({});
    if (e.colonne.empty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nPartita IVA inesistente in Tabella Clienti WEB."));
        Mostra_stato(stato);
        return;
    }
    // Done after the answer has arrived: the row is already held in e, and the VAT number typed
    // for the search comes back from the row itself.
    Azzera_scheda_cliente(false);
    // The keys are upper-case column names. A column the row does not have gives an empty value,
    // which becomes an empty text or 0 in the lines below.
    auto valore = [&e](const char *c) {
        const auto it = e.colonne.find(QString::fromLatin1(c));
        return it == e.colonne.end() ? QVariant() : it->second;
    };
    for (const char *c : {"RAG_SOC", "DE_AGG1", "DE_AGG2", "INDIRIZZO", "CAP", "LOCALITA", "PROVINCIA", "COD_PARTIV",
                          "COD_FISCAL", "TELEFONO", "TELUFF", "CELLULARE", "EMAIL", "INDICEPA", "EMAILPEC"})
        if (auto *ed = findChild<QLineEdit *>(QStringLiteral("ED_") + QString::fromLatin1(c)))
            ed->setText(valore(c).toString().trimmed());
    const int pagamento = valore("COD_PAG").toInt();
    if (auto *ed = findChild<QLineEdit *>(QStringLiteral("AE_COD_PAG")))
        ed->setText(pagamento > 0 ? QString::number(pagamento) : QString());
    const int listino = valore("LISTINO").toInt();
    // The same rule as in a load: a list outside 1 to 30 or beyond the entries present selects
    // none.
    m_listino->setCurrentIndex(listino >= 1 && listino <= 30 && listino < m_listino->count() ? listino : 0);
    if (auto *c = findChild<QComboBox *>(QStringLiteral("CB_SPLITPAY")))
        c->setCurrentIndex(valore("SPLITPAY").toInt() == 1 ? 1 : 0);
    Descrizioni();
    // Shown when the name is not empty.
    Salvataggio_per_nome(!m_ragione->text().trimmed().isEmpty());
    // The imported values are not typed input, so their change marks are cleared after the
    // descriptions and the save button are set.
    keys().clearAllChanged();
    Mostra_stato(stato);
}

void TFM_GESCLI::TB_EXPCLIClick()
{
    if (!m_web || Record_caricato)
        return;
    if (Chiedi_conferma(
            QStringLiteral("ATTENZIONE !\n\nTrasferimento dati Clienti in WEB.\n(solo con partita iva)\n\nConfermi ?"),
            QStringLiteral(" Clienti "), ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) != ui::IDYES) {
        Azzera_scheda_cliente(false);
        return;
    }
    // The export reads CLIENTI through a table object of its own, so the order and position of the
    // form's table are not disturbed by the scan.
    Tabella clienti(QStringLiteral("CLIENTI")), catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&clienti}, {}, catalogo, true)) {
        Azzera_scheda_cliente(false);
        return;
    }
    Esito_clienti_web e;
    {
        // The block ends the long operation before the table is closed and the result is told.
        ui::LongOperation op(QStringLiteral(" Clienti WEB "), SB_INFO);
        op.setQuestion(QStringLiteral("ATTENZIONE ! Si vuole abbandonare ?"));
        e = Esporta_clienti_web(
            Leggi_impostazioni_ordini_web(), clienti, Clienti_per_invio(),
            [&op](uint32_t record, uint32_t totale) {
                // The record first, then Esc.
                op.setStatus(QStringLiteral(" ") + QString::number(record) + QStringLiteral(" di ") +
                                 QString::number(totale),
                             1);
                // The result goes back to the export as its question whether to stop: true ends
                // the reading, and the customers gathered so far are still sent.
                return op.step();
            },
            [&op](const QString &testo, int pannello) { op.setStatus(testo, pannello); });
    }
    clienti.Close();
    Mostra_stato({});
    Mostra_messaggio(e.ok ? QStringLiteral("ATTENZIONE ! Trasferimento completato.") : e.messaggio);
    Azzera_scheda_cliente(false);
}

// NOVALORI and NOLISTINO of the user's section.
void TFM_GESCLI::Blocchi_utente()
{
    // Called after a reset and after a load, so the limits hold for new and existing customers
    // alike. The fields stay visible and show their values; they just can't be edited.
    m_listino->setEnabled(!m_blocco_listino);
    for (const char *n : {"AE_SCONTO_1", "AE_SCONTO_2", "AE_PROV_AGENT"})
        if (auto *w = findChild<QWidget *>(QString::fromLatin1(n)))
            w->setEnabled(!m_blocco_valori);
}

// --- deleting ----------------------------------------------------------------

bool TFM_GESCLI::Eliminazione_ammessa()
{
    bool usato = false;
    QString dove, errore;
    ui::BusyCursor clessidra;
    const QString stato = SB_INFO->panelText(0);
    Mostra_stato(QStringLiteral(" Verifica movimentazione Cliente. Attendere ..."));
    const int mmcc = Archivio().GetLong("MMCC"), ssss = Archivio().GetLong("SSSS");
    // This year's archives and the accounting program's, then every year.
    const bool ok =
        Cliente_movimentato(mmcc, ssss) && Conto_usato_negli_anni(mmcc, ssss, Usi_cliente(), usato, dove, errore);
    Mostra_stato(stato);
    // A check that could not be completed counts as a customer in use: in doubt nothing is
    // deleted, and the message is the same.
    if (!ok || usato) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Cliente movimentato. Impossibile eliminarlo."));
        return false;
    }
    // The customer, its chart row and its sub-table rows go together.
    return Apri_registrazione(true);
}

bool TFM_GESCLI::Dopo_eliminazione()
{
    // IMBCLI is in this list and not among the sub-tables of the save, because the form shows the
    // packaging without editing it; its rows still have to go with the customer.
    return Elimina_conto_e_righe({"CLIDESTI", "CLINOTE", "CONDGRU", "CONDVEND", "CONDCLAS", "IMBCLI", "CLICARD"});
}

} // namespace vorn
