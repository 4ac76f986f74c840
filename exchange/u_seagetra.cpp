/*
 * Prepares and sends the agents' order packages. formShow creates the work table and opens the
 * archives, then Azzera_variabili fills the first page with defaults and stored options.
 * TB_CONFClick checks the links, lists the agents of the chosen range in m->lavoro and switches to
 * their grid, where rows are ticked and passwords or addresses corrected. TB_INVIOClick copies
 * those rows to memory, runs the package and writes the outcome back. The clear passwords live in
 * m->password, keyed by the agent's record number, while the work table holds asterisks.
 */
#include "exchange/u_seagetra.h"

#include "exchange/liste_scambi.h"
#include "exchange/osservatore_scambi.h"
#include "exchange/tasti_scambi.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/liste.h"
#include "lib/scambio/pacchetto_agenti.h"
#include "lib/scambio/trasporto_agenti.h"
#include "platform/ini/ini_file.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/work_grid.h"
#include "selezioni/riga_modulo.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <filesystem>
#include <optional>

namespace vorn {

TFM_SEAGETRA *FM_SEAGETRA = nullptr;

namespace {

const QColor kInviata(192, 220, 192);
const QColor kMancante(251, 213, 202);
const QString kMaiuscolo = QStringLiteral("UPPER(\"°\")"); // the typed text sought in upper case

std::filesystem::path file_opzioni()
{
    return std::filesystem::path(Sessione_corrente().Cartella_programma.toStdString()) / "AgentiOrdini.ini";
}

int numero_campo(const QLineEdit *e)
{
    return int(Stringa_in_numero(e->text()));
}

// The run's labels and gauges, and the Esc questions under their captions.
class Osservatore_form : public Osservatore_scambi
{
public:
    Osservatore_form(TFM_SEAGETRA &f) : Osservatore_scambi(f.SB_INFO), m_f(f) {}
    void testo(Testo dove, const QString &t) override
    {
        switch (dove) {
        case Stato:
            m_f.SB_INFO->setSimpleText(t);
            break;
        case Agente:
            m_f.LB_D_AGEINV->setText(t);
            break;
        case File:
            m_f.LB_D_FILE->setText(t);
            break;
        case Invio:
            m_f.LB_D_INVIO->setText(t);
            break;
        }
    }
    // Until a total is known the file gauge runs 0..1 and the overall one 0..100. Neither range is
    // 0..0, which QProgressBar would draw as a busy bar.
    void misura(int64_t fatto, int64_t totale) override { Misura_su(m_f.gFile, fatto, totale, 1); }
    void misura_totale(int64_t fatto, int64_t totale) override { Misura_su(m_f.gOverall, fatto, totale, 100); }

private:
    TFM_SEAGETRA &m_f;
};

} // namespace

struct TFM_SEAGETRA::Impl
{
    Pacchetto_agenti pacchetto{Sessione_corrente().Area_agenti};
    Tabella lavoro{QStringLiteral("_INVIO")}, condpag{QStringLiteral("CONDPAG")}, gruppi{QStringLiteral("GRUPPI")},
        tipoprod{QStringLiteral("TIPOPROD")}, tipostma{QStringLiteral("TIPOSTMA")};
    QHash<uint32_t, QString> password; // AGENTI record -> clear password
    Impostazioni_trasporto_agenti trasporto;
    bool ftp = false, email = false;
    // The codes last accepted, 0 for none. They can differ from the text while a field is being
    // typed in; exitEdit compares the two to see whether a lookup is due, and the package receives
    // these, not the text.
    int pagamento = 0, pagamenfis = 0;
    bool silenzioso = false;
};

TFM_SEAGETRA::TFM_SEAGETRA(QWidget *owner)
    : Form_campi_scambi(owner, QStringLiteral("FM_SEAGETRA")), m(std::make_unique<Impl>())
{
    setWindowTitle(QStringLiteral(" Agenti - Trasferimento Dati per Gestione Ordini"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(Barra_scambi(
        this,
        {.exit = &TB_EXIT,
         .pulizia = &TB_PULIZIA,
         .conf = &TB_CONF,
         .azzera = [this] { Azzera_variabili(); },
         .conferma = [this] { TB_CONFClick(); }},
        {{&TB_INVIOFTP, "TB_INVIOFTP", QStringLiteral(" Invia i dati FTP"), {}, [this] { TB_INVIOClick(true); }},
         {&TB_INVIOEMA, "TB_INVIOEMA", QStringLiteral(" Invia i dati Email"), {}, [this] { TB_INVIOClick(false); }}}));

    auto *pile = new QStackedWidget(this);
    v->addWidget(pile, 1);
    PN_SELEZIONE = new QWidget(pile);
    pile->addWidget(PN_SELEZIONE);
    auto *sv = new QVBoxLayout(PN_SELEZIONE);
    sv->setContentsMargins(0, 0, 0, 0);

    auto desc = [](QWidget *p, const char *nome) {
        auto *d = new ui::DescLabel(p, QString::fromLatin1(nome));
        d->setMinimumWidth(200);
        return d;
    };
    auto cerca = [this](QWidget *p, const char *nome, QWidget *campo) {
        auto *b = new ui::LookupButton(p, QString::fromLatin1(nome));
        // Without focus of its own the button leaves the field focused, so a click opens the list
        // directly instead of first running the field's exit check, which might open the same
        // list.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, campo] { Lista_campo(campo); });
        return b;
    };

    auto *gruppo_agenti = new QGroupBox(QStringLiteral(" Selezione Agenti "), PN_SELEZIONE);
    auto *fa = new QFormLayout(gruppo_agenti);
    ED_CODICEINI = new ui::CodeEdit(gruppo_agenti, QStringLiteral("ED_CODICEINI"), 30);
    ED_CODICEFIN = new ui::CodeEdit(gruppo_agenti, QStringLiteral("ED_CODICEFIN"), 30);
    Riga_modulo(fa, QStringLiteral("Agente iniziale"),
                {ED_CODICEINI, cerca(gruppo_agenti, "BTR_CODICEINI", ED_CODICEINI)});
    Riga_modulo(fa, QStringLiteral("Agente finale"),
                {ED_CODICEFIN, cerca(gruppo_agenti, "BTR_CODICEFIN", ED_CODICEFIN)});
    sv->addWidget(gruppo_agenti);

    auto *gruppo_ordini = new QGroupBox(QStringLiteral(" Controlli per l'inserimento degli Ordini "), PN_SELEZIONE);
    auto *fo = new QFormLayout(gruppo_ordini);
    auto numero = [](QWidget *p, const char *nome) {
        auto *e = new ui::AlignEdit(p, QString::fromLatin1(nome));
        e->setMaxLength(3);
        e->setNegativo(false);
        return e;
    };
    AE_PAGAMENTO = numero(gruppo_ordini, "AE_PAGAMENTO");
    LB_D_PAGAMENTO = desc(gruppo_ordini, "LB_D_PAGAMENTO");
    Riga_modulo(fo, QStringLiteral("Pagamento automatico"),
                {AE_PAGAMENTO, cerca(gruppo_ordini, "BTR_PAGAMENTO", AE_PAGAMENTO), LB_D_PAGAMENTO});
    AE_PAGAMENFIS = numero(gruppo_ordini, "AE_PAGAMENFIS");
    LB_D_PAGAMENFIS = desc(gruppo_ordini, "LB_D_PAGAMENFIS");
    Riga_modulo(fo, QStringLiteral("Pagamento fisso"),
                {AE_PAGAMENFIS, cerca(gruppo_ordini, "BTR_PAGAMENFIS", AE_PAGAMENFIS), LB_D_PAGAMENFIS});
    auto combo = [gruppo_ordini](const char *nome, const QStringList &voci) {
        auto *c = new ui::ComboBox(gruppo_ordini, QString::fromLatin1(nome));
        c->addItems(voci);
        return c;
    };
    const QStringList si_no{QStringLiteral("Si"), QStringLiteral("No")},
        no_si{QStringLiteral("No"), QStringLiteral("Si")};
    // Here index 0 is Si, while the other yes/no combos start with No. Azzera_variabili and
    // TB_INVIOClick depend on this order, and the options file stores the index, so reordering the
    // items would change the meaning of saved settings.
    CB_MODPRE = combo("CB_MODPRE", si_no);
    Riga_modulo(fo, QStringLiteral("Modifica prezzi e sconti"), {CB_MODPRE});
    // The item index equals the list number: 0 is No, 1 is list 1 and 30 is list 30. TB_INVIOClick
    // passes the index on without converting it.
    QStringList listini{QStringLiteral("No")};
    for (int n = 1; n <= 30; ++n)
        listini << QString::number(n);
    CB_LISTINOFIS = combo("CB_LISTINOFIS", listini);
    Riga_modulo(fo, QStringLiteral("Listino fisso"), {CB_LISTINOFIS});
    CB_GRUPPI = combo("CB_GRUPPI", {QStringLiteral("Nessuno"), QStringLiteral("% Sconto 1 e 2"),
                                    QStringLiteral("% Sconto da Listino")});
    Riga_modulo(fo, QStringLiteral("% Sconti per Gruppi"), {CB_GRUPPI});
    CB_ATTSELART = combo("CB_ATTSELART", no_si);
    Riga_modulo(fo, QStringLiteral("Selezione articoli multipla"), {CB_ATTSELART});
    CB_PEZZI = combo("CB_PEZZI", no_si);
    Riga_modulo(fo, QStringLiteral("Controllo pezzi x confezione"), {CB_PEZZI});
    CB_DECIMALI = combo("CB_DECIMALI", no_si);
    Riga_modulo(fo, QStringLiteral("Controllo decimali su qtà"), {CB_DECIMALI});
    sv->addWidget(gruppo_ordini);

    auto *gruppo_articoli =
        new QGroupBox(QStringLiteral(" Controlli per la selezione degli articoli da trasferire "), PN_SELEZIONE);
    auto *fr = new QFormLayout(gruppo_articoli);
    // e and d are references to the form's own pointers, so the call also fills the members. One
    // name gives three widgets: GRUPPO makes ED_GRUPPO, LB_D_GRUPPO and BTR_GRUPPO. lunghezza has
    // to match the width Uscita_campo pads the code to.
    auto filtro = [&](const char *titolo, ui::CodeEdit *&e, ui::DescLabel *&d, const char *nome, int lunghezza) {
        const QString n = QString::fromLatin1(nome);
        e = new ui::CodeEdit(gruppo_articoli, QStringLiteral("ED_") + n, lunghezza);
        d = desc(gruppo_articoli, ("LB_D_" + std::string(nome)).c_str());
        Riga_modulo(fr, QString::fromUtf8(titolo),
                    {e, cerca(gruppo_articoli, ("BTR_" + std::string(nome)).c_str(), e), d});
    };
    filtro("Categoria", ED_CATEGORIA, LB_D_CATEGORIA, "CATEGORIA", 5);
    filtro("Tipo prodotto", ED_TIPO_PROD, LB_D_TIPO_PROD, "TIPO_PROD", 5);
    filtro("Status", ED_STATUS, LB_D_STATUS, "STATUS", 5);
    filtro("Status A", ED_STATUSA, LB_D_STATUSA, "STATUSA", 5);
    filtro("Status B", ED_STATUSB, LB_D_STATUSB, "STATUSB", 5);
    filtro("Status C", ED_STATUSC, LB_D_STATUSC, "STATUSC", 5);
    filtro("Status D", ED_STATUSD, LB_D_STATUSD, "STATUSD", 5);
    filtro("Gruppo", ED_GRUPPO, LB_D_GRUPPO, "GRUPPO", 10);
    sv->addWidget(gruppo_articoli);
    DBG_LIS = new ui::WorkGrid(PN_SELEZIONE, QStringLiteral("DBG_LIS"));
    DBG_LIS->setMinimumHeight(150);
    sv->addWidget(DBG_LIS, 1);

    DBG_AGE = new ui::WorkGrid(pile, QStringLiteral("DBG_AGE"));
    pile->addWidget(DBG_AGE);

    PN_INVIO = new QWidget(this);
    PN_INVIO->setObjectName(QStringLiteral("PN_INVIO"));
    auto *pv = new QVBoxLayout(PN_INVIO);
    LB_D_AGEINV = new QLabel(PN_INVIO);
    LB_D_AGEINV->setObjectName(QStringLiteral("LB_D_AGEINV"));
    LB_D_INVIO = new QLabel(PN_INVIO);
    LB_D_INVIO->setObjectName(QStringLiteral("LB_D_INVIO"));
    pv->addWidget(LB_D_AGEINV);
    pv->addWidget(LB_D_INVIO);
    auto *g1 = new QGroupBox(QStringLiteral(" Invio/Compressione Totale "), PN_INVIO);
    auto *g1l = new QVBoxLayout(g1);
    gOverall = new QProgressBar(g1);
    gOverall->setObjectName(QStringLiteral("gOverall"));
    g1l->addWidget(gOverall);
    auto *g2 = new QGroupBox(QStringLiteral(" Compressione/Selezione File "), PN_INVIO);
    auto *g2l = new QVBoxLayout(g2);
    LB_D_FILE = new QLabel(g2);
    LB_D_FILE->setObjectName(QStringLiteral("LB_D_FILE"));
    gFile = new QProgressBar(g2);
    gFile->setObjectName(QStringLiteral("gFile"));
    g2l->addWidget(LB_D_FILE);
    g2l->addWidget(gFile);
    // The two gauges side by side: the panel stays low under the grid.
    auto *misure = new QHBoxLayout();
    misure->addWidget(g1);
    misure->addWidget(g2);
    pv->addLayout(misure);
    v->addWidget(PN_INVIO);
    SB_INFO = new ui::StatusBar(this);
    v->addWidget(SB_INFO);
    Crea_griglie();
    // The form's F4 and F10 do not act on the two grids: DBG_AGE gives F4 its own handler, and
    // DBG_LIS swallows F10.
    Tasti_scambi([this] { Azzera_variabili(); }, [this] { TB_CONFClick(); }, {DBG_AGE, DBG_LIS});
    resize(1100, 700);
    onClose([this] {
        // The grids let go of their tables before these are emptied or closed, so no repaint reads
        // a record that is gone.
        DBG_AGE->attachTable(nullptr);
        DBG_LIS->attachTable(nullptr);
        try {
            // The work table is a file in a common folder, so its rows are removed on closing. A
            // TableError from this is swallowed so that the Close and the clearing of the
            // passwords still take place.
            if (m->lavoro.IsOpen())
                m->lavoro.Zap();
        } catch (const TableError &) {
        }
        m->lavoro.Close();
        m->password.clear();
    });
}

TFM_SEAGETRA::~TFM_SEAGETRA()
{
    finishClose();
}

Tabella &TFM_SEAGETRA::Lavoro()
{
    return m->lavoro;
}

Tabella &TFM_SEAGETRA::Omaggi()
{
    return m->pacchetto.Omaggi();
}

Tabella &TFM_SEAGETRA::Agenti()
{
    return m->pacchetto.Agenti();
}

QString TFM_SEAGETRA::Password_riga(uint32_t punta) const
{
    // QHash::value gives an empty string for a record that is not there, so an unknown agent reads
    // the same as one without a password.
    return m->password.value(punta);
}

// Returns false as soon as the package's archives, the work table or the lookup tables cannot be
// had. Azzera_variabili comes last because it empties m->lavoro, attaches the gift table and looks
// up codes in the tables opened before it.
bool TFM_SEAGETRA::formShow()
{
    if (!m->pacchetto.Prepara())
        return false;
    // A different object from m->lavoro: this one creates the file, which m->lavoro then opens.
    Tabella lavoro;
    Nuova_tabella_lavoro n;
    n.cartella = Sessione_corrente().Area_comune_2;
    n.file = QStringLiteral("_INVIOAI.DBF");
    // nomi, tipi, larghezze and decimali correspond by position, so a new field needs an entry in
    // all four. PSWAGE is 8 wide, the same limit as the password column of the grid; PUNTA holds
    // the agent's record number.
    n.nomi = {QStringLiteral("CODICE"), QStringLiteral("RAGIONE"),   QStringLiteral("EMAIL"),  QStringLiteral("PSWAGE"),
              QStringLiteral("PUNTA"),  QStringLiteral("SELEZIONA"), QStringLiteral("INVIATA")};
    n.tipi = {'N', 'C', 'C', 'C', 'N', 'L', 'L'};
    n.larghezze = {6, 30, 60, 8, 6, 1, 1};
    n.decimali = {0, 0, 0, 0, 0, 0, 0};
    if (!Crea_tabella_lavoro(lavoro, n) ||
        !Apri_file_tabella(m->lavoro, true, n.file, QString(), Sessione_corrente().Area_comune_2, true))
        return false;
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&m->condpag, &m->gruppi, &m->tipoprod, &m->tipostma},
                      {QStringLiteral("CONDPAG"), QStringLiteral("GRUPPI"), QStringLiteral("TIPOPROD"),
                       QStringLiteral("TIPOSTMA")},
                      catalogo, true))
        return false;
    m->trasporto = Leggi_impostazioni_trasporto_agenti();
    // The mail settings are written only into the upload's private folder at
    // upload time; older versions left them in the common folder in clear.
    Rimuovi_mailconf_comune();
    Azzera_variabili();
    return true;
}

// Brings the form back to its first page, also after an abandoned selection or one that found
// nobody. Values are laid down in layers: Pulisci_form clears, TAB_MAG gives defaults, the options
// file overrides them key by key. Changing that order would let the defaults replace the stored
// choices.
void TFM_SEAGETRA::Azzera_variabili()
{
    QApplication::restoreOverrideCursor();
    PN_INVIO->hide();
    DBG_AGE->attachTable(nullptr);
    static_cast<QStackedWidget *>(PN_SELEZIONE->parentWidget())->setCurrentWidget(PN_SELEZIONE);
    Ripristina_ambiente_tabelle();
    Pulisci_form(this);
    m->pagamento = m->pagamenfis = 0;
    m->password.clear();
    try {
        Tabella tab_mag(QStringLiteral("TAB_MAG"));
        Tabella catalogo(QStringLiteral("TABM2"));
        if (Apri_archivi(false, {&tab_mag}, {QStringLiteral("TAB_MAG")}, catalogo, false)) {
            tab_mag.GoTop();
            const auto su = [&](const char *campo) { return tab_mag.GetTrimString(campo).toUpper(); };
            if (!tab_mag.Eof()) {
                // In both MODPREZZI and MOD_CON2 an N selects No, and a blank or other value Si;
                // No is index 1 in the first combo and 0 in the other because they list their
                // items in opposite order. TIPOVORN instead needs an S for Si.
                CB_MODPRE->setCurrentIndex(su("MODPREZZI") == u"N" ? 1 : 0);
                CB_PEZZI->setCurrentIndex(su("TIPOVORN") == u"S" ? 1 : 0);
                CB_DECIMALI->setCurrentIndex(su("MOD_CON2") == u"N" ? 0 : 1);
                // FieldNum comes first so that a table without CODPAGAME is not asked for its
                // value. The lookup below runs quietly: a default code that finds no payment
                // empties the field instead of opening a list while the form is being reset.
                if (tab_mag.FieldNum("CODPAGAME") > 0 && tab_mag.GetInteger("CODPAGAME") > 0) {
                    AE_PAGAMENTO->setText(QString::number(tab_mag.GetInteger("CODPAGAME")));
                    m->silenzioso = true;
                    Uscita_campo(AE_PAGAMENTO, true);
                    m->silenzioso = false;
                }
            }
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    Leggi_opzioni();
    m->lavoro.Zap();
    Omaggi().GoTop();
    DBG_LIS->attachTable(&Omaggi());
    DBG_LIS->goToRow(0, 0);
    TB_CONF->show();
    for (ui::ToolButton *b : {TB_INVIOFTP, TB_INVIOEMA}) {
        b->hide();
        b->setEnabled(false);
    }
    Tabella &a = Agenti();
    // Index 1 orders the agents by name, so the first and last records give the widest range as
    // the default. With no agents both fields are left empty.
    a.SetOrder(1);
    a.GoTop();
    ED_CODICEINI->setText(a.Eof() ? QString() : a.GetTrimString("NOMINATIVO"));
    a.GoBottom();
    ED_CODICEFIN->setText(a.Eof() ? QString() : a.GetTrimString("NOMINATIVO"));
    SB_INFO->setSimpleText(QString());
    ED_CODICEINI->setFocus();
}

void TFM_SEAGETRA::Leggi_opzioni()
{
    if (!std::filesystem::exists(file_opzioni()))
        return;
    const IniFile ini(file_opzioni());
    const QString s = QStringLiteral("Selezioni");
    auto testo = [&](QLineEdit *e, const char *chiave) {
        if (ini.hasKey(s, QString::fromLatin1(chiave)))
            e->setText(ini.readString(s, QString::fromLatin1(chiave)));
    };
    auto voce = [&](QComboBox *c, const char *chiave) {
        if (ini.hasKey(s, QString::fromLatin1(chiave))) {
            const int i = ini.readInteger(s, QString::fromLatin1(chiave));
            // A stored index outside the combo's items is ignored: CB_LISTINOFIS has 31 items, 0
            // to 30, so a stored 31 leaves the current choice.
            if (i >= 0 && i < c->count())
                c->setCurrentIndex(i);
        }
    };
    testo(ED_CATEGORIA, "Categoria");
    testo(ED_TIPO_PROD, "Tipo Prodotto");
    testo(ED_GRUPPO, "Gruppo");
    testo(ED_STATUS, "Status");
    testo(ED_STATUSA, "Status A");
    testo(ED_STATUSB, "Status B");
    testo(ED_STATUSC, "Status C");
    testo(ED_STATUSD, "Status D");
    testo(AE_PAGAMENTO, "Pagamento");
    voce(CB_MODPRE, "Modifica Prezzi");
    voce(CB_PEZZI, "Controllo Pezzi");
    voce(CB_DECIMALI, "Controllo Decimali");
    voce(CB_GRUPPI, "Sconti Gruppi");
    testo(AE_PAGAMENFIS, "Pagamento Fisso");
    voce(CB_LISTINOFIS, "Listino Fisso");
    voce(CB_ATTSELART, "Articoli Multipli");
    m->silenzioso = true;
    // The restored values are mere text until this pass: each lookup fills the description and,
    // for the two payments, the held code. Codes no longer in their table are cleared without a
    // list. The agent fields stay out, as their check can open a list even when quiet.
    for (QWidget *w : std::initializer_list<QWidget *>{ED_CATEGORIA, ED_TIPO_PROD, ED_STATUS, ED_STATUSA, ED_STATUSB,
                                                       ED_STATUSC, ED_STATUSD, ED_GRUPPO, AE_PAGAMENTO, AE_PAGAMENFIS})
        Uscita_campo(w, true);
    m->silenzioso = false;
}

// Mirrors Leggi_opzioni: section and keys must stay the same in both, or a setting is silently not
// restored. Combos are stored by index; the agent range is not stored at all.
void TFM_SEAGETRA::Scrivi_opzioni()
{
    IniFile ini(file_opzioni());
    const QString s = QStringLiteral("Selezioni");
    auto testo = [&](const char *chiave, QLineEdit *e) { ini.writeString(s, QString::fromLatin1(chiave), e->text()); };
    auto voce = [&](const char *chiave, QComboBox *c) {
        ini.writeInteger(s, QString::fromLatin1(chiave), c->currentIndex());
    };
    testo("Categoria", ED_CATEGORIA);
    testo("Tipo Prodotto", ED_TIPO_PROD);
    testo("Gruppo", ED_GRUPPO);
    testo("Status", ED_STATUS);
    testo("Status A", ED_STATUSA);
    testo("Status B", ED_STATUSB);
    testo("Status C", ED_STATUSC);
    testo("Status D", ED_STATUSD);
    testo("Pagamento", AE_PAGAMENTO);
    voce("Modifica Prezzi", CB_MODPRE);
    voce("Controllo Pezzi", CB_PEZZI);
    voce("Controllo Decimali", CB_DECIMALI);
    voce("Sconti Gruppi", CB_GRUPPI);
    testo("Pagamento Fisso", AE_PAGAMENFIS);
    voce("Listino Fisso", CB_LISTINOFIS);
    voce("Articoli Multipli", CB_ATTSELART);
    ini.save();
}

void TFM_SEAGETRA::exitEdit(QWidget *w)
{
    Colora_campo(w, true);
    auto *e = qobject_cast<QLineEdit *>(w);
    if (!e)
        return;
    const bool pagamento = w == AE_PAGAMENTO || w == AE_PAGAMENFIS;
    const int codice = w == AE_PAGAMENTO ? m->pagamento : m->pagamenfis;
    // A payment is compared as a number with the code last accepted: with 7 held, leaving the
    // field at 7 does nothing, while 8 runs the lookup. The other fields are looked up only if
    // their text differs from the one enterEdit kept.
    const bool cambiato = pagamento ? numero_campo(e) != codice : e->text() != m_entrata;
    if (cambiato)
        Uscita_campo(w, false);
}

namespace {

struct Filtro_form
{
    ui::CodeEdit *campo;
    ui::DescLabel *etichetta;
    Tabella *tabella;
    int larghezza;
    const char *titolo;
};

} // namespace

// Checks the code in one field and fills what depends on it. Agents are sought by name, payments
// by record number, the eight filters by their CODICE. When nothing matches, silenzioso decides
// between clearing the field and opening its list; the agent fields open the list either way. A
// widget outside these groups is ignored.
void TFM_SEAGETRA::Uscita_campo(QWidget *w, bool silenzioso)
{
    if (w == ED_CODICEINI || w == ED_CODICEFIN) {
        auto *e = static_cast<ui::CodeEdit *>(w);
        Tabella &a = Agenti();
        a.SetOrder(1);
        // Padded to 30 characters so the key covers the whole name: an entry that is merely the
        // beginning of a longer name is not found.
        if (!a.Seek(e->text().toUpper().leftJustified(30, QLatin1Char(' '))))
            Lista_campo(w); // even when quiet
        return;
    }
    if (w == AE_PAGAMENTO || w == AE_PAGAMENFIS) {
        auto *e = static_cast<ui::AlignEdit *>(w);
        int &codice = w == AE_PAGAMENTO ? m->pagamento : m->pagamenfis;
        ui::DescLabel *d = w == AE_PAGAMENTO ? LB_D_PAGAMENTO : LB_D_PAGAMENFIS;
        const int n = numero_campo(e);
        if (n <= 0) {
            e->clear();
            d->clear();
            codice = 0;
            return;
        }
        Tabella &c = m->condpag;
        // Deleted records are made reachable for a moment, so that Go can land on the very record
        // asked for and IsDeleted can reject it. The table's previous setting is put back before
        // the result is used.
        const bool cancellati = c.DeletedHidden();
        c.SetDeleted(false);
        // The code is a record number, so its bound is checked before Go: with 5 records, 7 counts
        // as not found and the table does not move.
        bool trovato = uint32_t(n) <= c.RecCount();
        if (trovato) {
            c.Go(uint32_t(n));
            trovato = !c.Eof() && !c.IsDeleted();
        }
        c.SetDeleted(cancellati);
        if (trovato) {
            codice = n;
            d->setText(c.GetTrimString("PAGAMENTO"));
        } else if (silenzioso) {
            e->clear();
            d->clear();
            codice = 0;
        } else {
            Lista_campo(w);
        }
        return;
    }
    const Filtro_form filtri[] = {
        {ED_CATEGORIA, LB_D_CATEGORIA, &m->tipostma, 5, "Categoria"},
        {ED_STATUS, LB_D_STATUS, &m->tipostma, 5, "Status"},
        {ED_STATUSA, LB_D_STATUSA, &m->tipostma, 5, "Status"},
        {ED_STATUSB, LB_D_STATUSB, &m->tipostma, 5, "Status"},
        {ED_STATUSC, LB_D_STATUSC, &m->tipostma, 5, "Status"},
        {ED_STATUSD, LB_D_STATUSD, &m->tipostma, 5, "Status"},
        {ED_GRUPPO, LB_D_GRUPPO, &m->gruppi, 10, "Gruppi"},
        {ED_TIPO_PROD, LB_D_TIPO_PROD, &m->tipoprod, 5, "Tipo Prodotti"},
    };
    for (const Filtro_form &f : filtri) {
        if (f.campo != w)
            continue;
        const QString codice = f.campo->text().trimmed().toUpper();
        if (codice.isEmpty()) {
            f.campo->clear();
            f.etichetta->clear();
            return;
        }
        f.tabella->SetOrder(1);
        // The key is padded to the index width, AB becoming AB and three spaces for a 5-character
        // code. The record's own CODICE is compared again, so a seek that stops at a near match is
        // not accepted.
        if (f.tabella->Seek(codice.leftJustified(f.larghezza, QLatin1Char(' '))) &&
            f.tabella->GetTrimString("CODICE").toUpper() == codice) {
            f.campo->setText(codice);
            f.etichetta->setText(f.tabella->GetTrimString("DESC"));
        } else if (silenzioso) {
            f.campo->clear();
            f.etichetta->clear();
        } else {
            Lista_campo(w);
        }
        return;
    }
}

// Opens the list that belongs to the field and takes over the record chosen. Leaving the list
// without a choice empties the field, its description and, for a payment, the held code, so text
// and code stay in step. The focus returns to the field in both cases.
void TFM_SEAGETRA::Lista_campo(QWidget *w)
{
    auto *e = qobject_cast<QLineEdit *>(w);
    if (!e)
        return;
    // On the typed text when found, else on the first record.
    auto apri = [](Tabella &t, const QString &chiave, Parametri_lista p) {
        t.SetSoftSeek(true);
        if (!chiave.isEmpty())
            t.Seek(chiave);
        if (chiave.isEmpty() || !t.Found() || t.Eof())
            t.GoTop();
        t.SetSoftSeek(false);
        return Apri_lista(t, p) && !t.Eof();
    };
    if (w == ED_CODICEINI || w == ED_CODICEFIN) {
        Tabella &a = Agenti();
        a.SetOrder(1);
        const bool scelto =
            apri(a, e->text().toUpper(),
                 {.titolo = QStringLiteral("Agenti"),
                  .colonne = {
                      {.campo = QStringLiteral("NOMINATIVO"),
                       .didascalia = QStringLiteral("Agente"),
                       .larghezza = 240,
                       .ordine = 1,
                       .chiave = kMaiuscolo},
                      {.campo = QStringLiteral("CODICE"), .didascalia = QStringLiteral("Codice"), .larghezza = 60}}});
        e->setText(scelto ? a.GetTrimString("NOMINATIVO") : QString());
        e->setFocus();
        return;
    }
    if (w == AE_PAGAMENTO || w == AE_PAGAMENFIS) {
        int &codice = w == AE_PAGAMENTO ? m->pagamento : m->pagamenfis;
        ui::DescLabel *d = w == AE_PAGAMENTO ? LB_D_PAGAMENTO : LB_D_PAGAMENFIS;
        Tabella &c = m->condpag;
        // No index: the list runs in record order, the record number being the code it shows.
        // Starting on the typed record keeps the present choice under the cursor; a number out of
        // range starts at the top.
        c.SetOrder(0);
        const int n = numero_campo(e);
        if (n > 0 && uint32_t(n) <= c.RecCount())
            c.Go(uint32_t(n));
        else
            c.GoTop();
        const bool scelto = Lista_pagamenti_scambi(c);
        codice = scelto ? int(c.RecNo()) : 0;
        e->setText(codice > 0 ? QString::number(codice) : QString());
        d->setText(scelto ? c.GetTrimString("PAGAMENTO") : QString());
        e->setFocus();
        return;
    }
    struct Lista
    {
        ui::CodeEdit *campo;
        ui::DescLabel *etichetta;
        Tabella *tabella;
        const char *titolo;
        int larghezza;
        bool maiuscolo;         // codes sought in upper case
        int ordine_descrizione; // the description's index, 0 = none
    };
    // One row per filter field; six of them share tipostma. The groups are the one table whose
    // description can be sought too, through index 2. A new filter field needs a row here, one in
    // Uscita_campo and its key in the options.
    const Lista liste[] = {
        {ED_CATEGORIA, LB_D_CATEGORIA, &m->tipostma, "Categoria", 80, true, 0},
        {ED_STATUS, LB_D_STATUS, &m->tipostma, "Status", 80, true, 0},
        {ED_STATUSA, LB_D_STATUSA, &m->tipostma, "Status", 80, true, 0},
        {ED_STATUSB, LB_D_STATUSB, &m->tipostma, "Status", 80, true, 0},
        {ED_STATUSC, LB_D_STATUSC, &m->tipostma, "Status", 80, true, 0},
        {ED_STATUSD, LB_D_STATUSD, &m->tipostma, "Status", 80, true, 0},
        {ED_GRUPPO, LB_D_GRUPPO, &m->gruppi, "Gruppi", 150, true, 2},
        {ED_TIPO_PROD, LB_D_TIPO_PROD, &m->tipoprod, "Tipo Prodotti", 80, false, 0},
    };
    for (const Lista &l : liste) {
        if (l.campo != w)
            continue;
        l.tabella->SetOrder(1);
        const bool scelto = apri(*l.tabella, e->text().trimmed().toUpper(),
                                 {.titolo = QString::fromLatin1(l.titolo),
                                  .colonne = {{.campo = QStringLiteral("CODICE"),
                                               .didascalia = QStringLiteral("Codice"),
                                               .larghezza = l.larghezza,
                                               .ordine = 1,
                                               .chiave = l.maiuscolo ? kMaiuscolo : QString()},
                                              {.campo = QStringLiteral("DESC"),
                                               .didascalia = QStringLiteral("Descrizione"),
                                               .larghezza = 230,
                                               .ordine = l.ordine_descrizione,
                                               .chiave = l.ordine_descrizione > 0 ? kMaiuscolo : QString()}}});
        l.campo->setText(scelto ? l.tabella->GetTrimString("CODICE").toUpper() : QString());
        l.etichetta->setText(scelto ? l.tabella->GetTrimString("DESC") : QString());
        l.campo->setFocus();
        return;
    }
}

// First step of the run. No option is written and no row removed until the link check has passed.
// The work table is then rebuilt from the agents in the range, and true is returned with their
// grid shown; abandoning, or finding nobody, resets the form and returns false.
bool TFM_SEAGETRA::TB_CONFClick()
{
    Osservatore_form oss(*this);
    if (!Verifica_collegamenti_agenti(m->trasporto, m->ftp, m->email, &oss)) {
        ED_CODICEINI->setFocus();
        return false;
    }
    Scrivi_opzioni();
    SB_INFO->setSimpleText(QStringLiteral(" Selezione Agenti in corso ..."));
    m->lavoro.Zap();
    m->password.clear();
    const QString da = ED_CODICEINI->text().trimmed().toUpper(), a = ED_CODICEFIN->text().trimmed().toUpper();
    Tabella &ag = Agenti();
    {
        Avanzamento_barra barra(SB_INFO);
        Operazione_lunga op(&barra, QStringLiteral(" Selezione Agenti "));
        op.domanda(QStringLiteral("Si vuole abbandonare ?"));
        ag.SetOrder(1);
        for (ag.GoTop(); !ag.Eof(); ag.Skip()) {
            if (op.abbandonato()) {
                Azzera_variabili();
                return false;
            }
            QString nome = ag.GetString("NOMINATIVO").toUpper();
            while (nome.endsWith(QLatin1Char(' ')))
                nome.chop(1);
            // Both ends are included. With BETA as the upper end, BETA passes and BETA 2 does not,
            // since a longer name sorts after its own beginning. An empty lower end lets in all
            // names, an empty upper end none but a blank one.
            if (nome < da || nome > a)
                continue;
            const QString password =
                Leggi_password_salvata(ag.GetTrimString("PSWAGE"), Forma_password::Chiaro).trimmed().toUpper();
            m->password.insert(ag.RecNo(), password);
            m->lavoro.AppendBlank();
            // CODICE and PUNTA both get the record number: the first is shown and sent as the
            // agent's code, the second leads back to the AGENTI record and to its password.
            m->lavoro.ReplaceLong("CODICE", ag.RecNo());
            m->lavoro.ReplaceLong("PUNTA", ag.RecNo());
            m->lavoro.ReplaceString("RAGIONE", nome);
            m->lavoro.ReplaceString("EMAIL", ag.GetTrimString("EMAIL").toLower());
            // The work table is a shared file: it shows the password as
            // asterisks, the text itself stays in memory only.
            m->lavoro.ReplaceString("PSWAGE", QString(password.size(), QLatin1Char('*')));
            // Agents without a password start unticked, and Seleziona_agente refuses to tick them
            // until one is entered.
            m->lavoro.ReplaceLogical("SELEZIONA", !password.isEmpty());
            m->lavoro.ReplaceLogical("INVIATA", false);
            m->lavoro.Commit();
        }
    }
    if (m->lavoro.RecCount() == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Agenti inesistenti con le selezioni impostate."));
        Azzera_variabili();
        return false;
    }
    SB_INFO->setSimpleText(QString());
    DBG_LIS->attachTable(nullptr);
    m->lavoro.GoTop();
    DBG_AGE->attachTable(&m->lavoro);
    TB_CONF->hide();
    TB_INVIOFTP->show();
    TB_INVIOEMA->show();
    // Both buttons are shown, but each is enabled by its own flag; the flags date from this
    // confirmation, not from the moment of sending.
    TB_INVIOFTP->setEnabled(m->ftp);
    TB_INVIOEMA->setEnabled(m->email);
    static_cast<QStackedWidget *>(PN_SELEZIONE->parentWidget())->setCurrentWidget(DBG_AGE);
    DBG_AGE->setFocus();
    DBG_AGE->goToRow(0, 0);
    return true;
}

// Flips the tick of the current row. A row already sent is left alone, and ticking needs a
// password while unticking does not. The test reads the map through PUNTA, as the cell itself
// holds asterisks.
void TFM_SEAGETRA::Seleziona_agente()
{
    const uint32_t r = DBG_AGE->currentRecNo();
    if (r == 0)
        return;
    Tabella &t = m->lavoro;
    t.Go(r);
    if (t.GetLogical("INVIATA"))
        return;
    if (!t.GetLogical("SELEZIONA") && m->password.value(uint32_t(t.GetInteger("PUNTA"))).isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Password non specificata. Impossibile selezionare l'Agente."));
        return;
    }
    t.ReplaceLogical("SELEZIONA", !t.GetLogical("SELEZIONA"));
    t.Commit();
    DBG_AGE->reload();
}

void TFM_SEAGETRA::Seleziona_tutti()
{
    const int scelta = Messaggio_pulsanti(
        QStringLiteral("ATTENZIONE !\n\nCosa fare ?"), QStringLiteral(" Selezione "),
        {QStringLiteral("Seleziona tutti (se Password specificata)"), QStringLiteral("Diseleziona tutti")});
    SB_INFO->setSimpleText(QStringLiteral(" Selezione in corso. Attendere ..."));
    Tabella &t = m->lavoro;
    for (t.GoTop(); !t.Eof(); t.Skip()) {
        if (t.GetLogical("INVIATA"))
            continue;
        const bool password = !m->password.value(uint32_t(t.GetInteger("PUNTA"))).isEmpty();
        if (scelta == 1) {
            // Selecting skips the agents without a password: they keep their present tick rather
            // than being cleared.
            if (password) {
                t.ReplaceLogical("SELEZIONA", true);
                t.Commit();
            }
        } else {
            t.ReplaceLogical("SELEZIONA", false);
            t.Commit();
        }
    }
    SB_INFO->setSimpleText(QString());
    DBG_AGE->reload();
    DBG_AGE->goToRow(0, 0);
}

// Works on copies: the rows go to agenti, the grids let go of the tables, the package runs, and
// the flags in agenti are written back row by row. ftp picks the channel and reaches both Esegui
// and Invia_pacchetto_agente. The buttons are hidden and the agents' grid disabled meanwhile, so a
// second send cannot be clicked during the run.
void TFM_SEAGETRA::TB_INVIOClick(bool ftp)
{
    TB_INVIOFTP->hide();
    TB_INVIOEMA->hide();
    LB_D_AGEINV->clear();
    LB_D_FILE->clear();
    LB_D_INVIO->clear();
    std::vector<Agente_pacchetto> agenti;
    // Record numbers in step with agenti: righe[i] is the row agenti[i] came from, which the loop
    // after the run relies on.
    std::vector<uint32_t> righe;
    Tabella &t = m->lavoro;
    for (t.GoTop(); !t.Eof(); t.Skip()) {
        Agente_pacchetto a;
        a.codice = t.GetInteger("CODICE");
        a.ragione = t.GetTrimString("RAGIONE");
        a.email = t.GetTrimString("EMAIL");
        a.password = m->password.value(uint32_t(t.GetInteger("PUNTA")));
        a.seleziona = t.GetLogical("SELEZIONA");
        a.inviata = t.GetLogical("INVIATA");
        agenti.push_back(a);
        righe.push_back(t.RecNo());
    }
    DBG_AGE->attachTable(nullptr);
    DBG_LIS->attachTable(nullptr);
    DBG_AGE->setEnabled(false);
    PN_INVIO->show();
    {
        Osservatore_form oss(*this);
        // The send callback captures these copies and oss by reference, so it must not be kept
        // beyond the call of Esegui.
        const Impostazioni_trasporto_agenti imp = m->trasporto;
        const QString area = m->pacchetto.Area();
        // The braces are filled by position. The second group holds the automatic payment, price
        // changes (Si is index 0), pieces and decimals (Si is index 1), the group discount,
        // multiple selection, the list number and the fixed payment. CB_GRUPPI at index 1 gives S,
        // at 2 gives L, at 0 an empty text. Swapping two entries of the same type would still
        // compile.
        m->pacchetto.Esegui(
            agenti, ftp,
            {ED_CATEGORIA->text(), ED_TIPO_PROD->text(), ED_STATUS->text(), ED_STATUSA->text(), ED_STATUSB->text(),
             ED_STATUSC->text(), ED_STATUSD->text(), ED_GRUPPO->text()},
            {m->pagamento, CB_MODPRE->currentIndex() == 0, CB_PEZZI->currentIndex() == 1,
             CB_DECIMALI->currentIndex() == 1,
             CB_GRUPPI->currentIndex() == 1   ? QStringLiteral("S")
             : CB_GRUPPI->currentIndex() == 2 ? QStringLiteral("L")
                                              : QString(),
             CB_ATTSELART->currentIndex() == 1, CB_LISTINOFIS->currentIndex(), m->pagamenfis},
            [&](const Agente_pacchetto &a, const QString &cartella) {
                return Invia_pacchetto_agente(imp, area, a, cartella, ftp, &oss);
            },
            &oss);
    }
    // Go is needed for each row because the loop that filled agenti left the table past its last
    // record.
    for (size_t i = 0; i < agenti.size(); ++i) {
        t.Go(righe[i]);
        t.ReplaceLogical("SELEZIONA", agenti[i].seleziona);
        t.ReplaceLogical("INVIATA", agenti[i].inviata);
        t.Commit();
    }
    PN_INVIO->hide();
    t.GoTop();
    DBG_AGE->attachTable(&t);
    QApplication::restoreOverrideCursor();
    SB_INFO->setSimpleText(QString());
    TB_INVIOFTP->show();
    TB_INVIOEMA->show();
    DBG_AGE->setEnabled(true);
    DBG_AGE->setFocus();
    DBG_AGE->goToRow(0, 0);
}

// Sets columns, checks, colours and keys of both grids once, from the constructor. The handlers
// run later and reach the tables through m->lavoro, Agenti() and Omaggi() at that time, so nothing
// has to be open yet.
void TFM_SEAGETRA::Crea_griglie()
{

    // Agents.
    ui::WorkGrid *g = DBG_AGE;
    g->markField.clear();
    g->removable = false;
    g->appendRows = false;
    g->setBands(
        {{QStringLiteral(" Per selezionare/diselezionare, premere Invio o Doppio Click del Mouse sulla colonna 'S'")}});
    std::vector<ui::GridColumn> c = {
        Colonna_scambi(QStringLiteral("DBG_AGE"), "SELEZIONA", "S", 30, 'L', 0),
        Colonna_scambi(QStringLiteral("DBG_AGE"), "CODICE", "Codice", 60, 'N', 0),
        Colonna_scambi(QStringLiteral("DBG_AGE"), "RAGIONE", "Agente", 240, 'C', 0),
        Colonna_scambi(QStringLiteral("DBG_AGE"), "PSWAGE", "Password", 110, 'C', 0),
        Colonna_scambi(QStringLiteral("DBG_AGE"), "EMAIL", "Email", 260, 'C', 0),
        Colonna_scambi(QStringLiteral("DBG_AGE"), "INVIATA", "", 20, 'L', 0),
    };
    // The indexes follow the order of the list above: 3 is PSWAGE, 5 is INVIATA. INVIATA stays a
    // column though hidden, and the colour handlers ask for it by name.
    c[3].upperCase = true;
    c[3].maxLength = 8;
    c[5].visible = false;
    g->setColumns(c);
    // The password and the address are the cells that can be typed in, and no longer once the row
    // is marked as sent.
    g->canEdit = [this](uint32_t r, const QString &campo) {
        if (campo != u"PSWAGE" && campo != u"EMAIL")
            return false;
        m->lavoro.Go(r);
        return !m->lavoro.GetLogical("INVIATA");
    };
    // The edit goes into the AGENTI record, not just the work table. The value is trimmed and put
    // in one case, then checked; the record is found and locked, written, committed and unlocked.
    // testo carries back what the cell is to hold, and false refuses the edit.
    g->validate = [this](uint32_t r, const QString &campo, QString &testo) {
        Tabella &t = m->lavoro;
        t.Go(r);
        const uint32_t punta = uint32_t(t.GetInteger("PUNTA"));
        const bool password = campo == u"PSWAGE";
        const QString valore = password ? testo.trimmed().toUpper() : testo.trimmed().toLower();
        Tabella &a = Agenti();
        bool ok = password ? !valore.isEmpty() : Controllo_email(valore);
        // A PUNTA of 0 or past the end of AGENTI is rejected here, before Go is tried.
        ok = ok && punta > 0 && t.GetInteger("CODICE") > 0 && punta <= a.RecCount();
        if (ok) {
            a.Go(punta);
            // The lock is the last test, so a refusal by an earlier one leaves nothing to unlock.
            ok = !a.Eof() && uint32_t(a.RecNo()) == punta && Blocca_record(a, punta);
        }
        if (!ok) {
            Mostra_messaggio(
                password ? QStringLiteral("ATTENZIONE ! Password non specificata oppure Agente non modificabile.")
                         : QStringLiteral("ATTENZIONE ! Email errata, non specificata oppure Agente non "
                                          "modificabile."));
            return false;
        }
        try {
            if (password) {
                // AGENTI receives the stored form, the map the clear text, the cell as many
                // asterisks as the password has characters.
                a.ReplaceString("PSWAGE", Cifra_password_salvata(valore));
                m->password.insert(punta, valore);
                testo = QString(valore.size(), QLatin1Char('*'));
            } else {
                a.ReplaceString("EMAIL", valore);
                testo = valore;
            }
            a.Commit();
        } catch (const TableError &e) {
            // The pending change is dropped and the lock released on this path too, or the record
            // would stay locked after a failed write.
            a.Discard();
            Mostra_errore_tabella(e);
            a.Unlock(punta);
            return false;
        }
        a.Unlock(punta);
        return true;
    };
    g->rowColor = [](const std::function<QVariant(const QString &)> &v) -> QColor {
        return v(QStringLiteral("INVIATA")).toBool() ? kInviata : QColor();
    };
    // Marks a missing password or an address that Controllo_email refuses. Sent rows return early,
    // leaving them to the row colour. The password is looked up in the map, not in the cell.
    g->cellColor = [this](const QString &campo, const std::function<QVariant(const QString &)> &v) -> QColor {
        if (v(QStringLiteral("INVIATA")).toBool())
            return {};
        if (campo == u"PSWAGE" && m->password.value(uint32_t(v(QStringLiteral("PUNTA")).toInt())).isEmpty())
            return kMancante;
        if (campo == u"EMAIL" && !Controllo_email(v(QStringLiteral("EMAIL")).toString()))
            return kMancante;
        return {};
    };
    connect(g, &QAbstractItemView::doubleClicked, this, [this, g](const QModelIndex &) {
        if (g->focusedColumn() == 0)
            Seleziona_agente();
    });
    connect(g->header(), &QHeaderView::sectionClicked, this, [this](int sezione) {
        if (sezione == 0)
            Seleziona_tutti();
    });
    g->onKeyDown = [this, g](QKeyEvent *e) {
        // Enter chooses only on the tick column, with no editor open.
        const bool invio = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        if (invio && (g->focusedColumn() != 0 || g->editorOpen()))
            return false;
        // The two empty functions leave Delete and Esc untaken; F4 resets the form from here, as
        // the form's own keys skip this grid.
        return Tasti_lista_scambi(
            e, [this] { Seleziona_agente(); }, {}, {}, [this] { Azzera_variabili(); });
    };

    // Price lists and gifts.
    ui::WorkGrid *l = DBG_LIS;
    l->markField.clear();
    l->removable = false;
    l->appendRows = false;
    l->setBands({{QStringLiteral("Listino")},
                 {QStringLiteral("Qtà per calcolo Omaggi n° 1")},
                 {QStringLiteral("Qtà per calcolo Omaggi n° 2")},
                 {QStringLiteral("Qtà per calcolo Omaggi n° 3")}});
    std::vector<ui::GridColumn> o = {
        Colonna_scambi(QStringLiteral("DBG_LIS"), "NUMERO", "N°", 35, 'N', 0),
        Colonna_scambi(QStringLiteral("DBG_LIS"), "SELEZIONA", "S", 30, 'L', 0),
        Colonna_scambi(QStringLiteral("DBG_LIS"), "NOME", "Descrizione", 160, 'C', 0),
    };
    // k serves as both the field suffix and the band: k = 2 puts QTA2, OMAGGI2 and LIMITE2 under
    // the second gift heading, band 0 being Listino.
    for (int k = 1; k <= 3; ++k) {
        const std::string n = std::to_string(k);
        o.push_back(Colonna_scambi(QStringLiteral("DBG_LIS"), ("QTA" + n).c_str(), "Qtà", 90, 'N', k));
        o.push_back(Colonna_scambi(QStringLiteral("DBG_LIS"), ("OMAGGI" + n).c_str(), "Omaggi", 90, 'N', k));
        o.push_back(Colonna_scambi(QStringLiteral("DBG_LIS"), ("LIMITE" + n).c_str(), "Limite", 100, 'N', k));
    }
    // Formats by field prefix, so the three sets are treated alike: quantities and gifts with 3
    // decimals, limits with 2.
    for (ui::GridColumn &x : o) {
        if (x.field.startsWith(u"QTA") || x.field.startsWith(u"OMAGGI")) {
            x.decimals = 3;
            x.getText = [](const QVariant &v) {
                return Formatta_picture(v.toDouble(), {.picture = QStringLiteral("@ZE 99.999.999,999"), .decimali = 3})
                    .trimmed();
            };
        } else if (x.field.startsWith(u"LIMITE")) {
            x.decimals = 2;
            x.getText = [](const QVariant &v) {
                return Formatta_picture(v.toDouble(),
                                        {.picture = QStringLiteral("@ZE 999.999.999.999,99"), .decimali = 2})
                    .trimmed();
            };
        }
    }
    l->setColumns(o);
    // A list must be ticked before its name or quantities can be changed; the number is fixed, and
    // the tick changes through inverti.
    l->canEdit = [this](uint32_t r, const QString &campo) {
        if (campo == u"NUMERO" || campo == u"SELEZIONA")
            return false;
        Tabella &t = Omaggi();
        if (!t.IsOpen())
            return false;
        t.Go(r);
        return t.GetLogical("SELEZIONA");
    };
    l->validate = [](uint32_t, const QString &campo, QString &testo) {
        if (campo == u"QTA1" && Stringa_in_numero(testo) < 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire valori negativi."));
            return false;
        }
        return true;
    };
    // Shared by mouse and keyboard. Record 0 means no current row. The tick is committed at once,
    // as canEdit reads it back from the table.
    auto inverti = [this, l] {
        const uint32_t r = l->currentRecNo();
        Tabella &t = Omaggi();
        if (r == 0 || !t.IsOpen())
            return;
        t.Go(r);
        t.ReplaceLogical("SELEZIONA", !t.GetLogical("SELEZIONA"));
        t.Commit();
        l->reload();
    };
    connect(l, &QAbstractItemView::clicked, this, [l, inverti](const QModelIndex &i) {
        if (i.column() == 1 || l->focusedColumn() == 1)
            inverti();
    });
    l->onKeyDown = [l, inverti](QKeyEvent *e) {
        // Space toggles just on the tick column with no editor open; inside an editor it must
        // remain a character.
        if (e->key() == Qt::Key_Space && l->focusedColumn() == 1 && !l->editorOpen()) {
            inverti();
            return true;
        }
        // F10 and Insert are reported as taken with no action, so neither has an effect from this
        // grid.
        return e->key() == Qt::Key_F10 || e->key() == Qt::Key_Insert;
    };
    // Moves to the next visible column in display order and wraps after the last: with 0, 1, 2
    // visible, 1 leads to 2 and 2 back to 0. A column not in the list also goes to the first; with
    // none visible the answer is -1.
    l->nextColumn = [l](uint32_t, int colonna) {
        const std::vector<int> visibili = l->visibleColumnsInOrder();
        // Written as i + 1 < size() because size() - 1 is unsigned and would wrap round on an
        // empty list.
        for (size_t i = 0; i + 1 < visibili.size(); ++i)
            if (visibili[i] == colonna)
                return visibili[i + 1];
        return visibili.empty() ? -1 : visibili.front();
    };
}

} // namespace vorn
