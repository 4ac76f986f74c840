/*
 * Runs the turnover comparison for customers and, on a list by customer, lets the user narrow the
 * rows by amount or write a new status, group, category or zone into the customers shown.
 * Controlli checks the input and stores the filters, Catena builds the run from them, and
 * Dopo_caricamento then reveals the two extra commands and heads the year columns. The filter
 * reads #FATOK again into the same row set that the replacement walks, so a replacement works on
 * the rows currently listed. Print and workbook are described from the run's levels and processing
 * year.
 */
#include "statistics/fatturati/u_ssfatannicli.h"
#include "statistics/comune/file_excel.h"

#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_conti.h"
#include "statistics/comune/etichette_clienti.h"
#include "statistics/comune/periodo_statistica.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/sql/condizioni_sql.h"
#include "lib/statistiche/fatturati/fatturati_clienti.h"
#include "lib/statistiche/fatturati/sostituzione_clienti.h"
#include "lib/statistiche/piattaforma/cartella_statistica.h"
#include "lib/statistiche/piattaforma/stampa_statistica.h"
#include "platform/report/report_model.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/services.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vorn {

TFM_SSFATANNICLI *FM_SSFATANNICLI = nullptr;

namespace {

const QString kModello = QStringLiteral("Fatturati Anni a confronto - Clienti.rtm");
const QString kFileExcel = QStringLiteral("Fatturati Anni a confronto - Clienti");

Configurazione_statistica Configurazione_clienti()
{
    Configurazione_statistica c;
    c.form = {.nome = QStringLiteral("FM_SSFATANNICLI"),
              .titolo = QStringLiteral(" Fatturati - Anni a confronto - Clienti"),
              .esegui = QStringLiteral(" F10 - Conferma la lista"),
              .etichetta_data = QStringLiteral("Elaborata il")};
    c.modello = kModello;
    c.titolo_excel = kFileExcel;
    c.margini = true;
    // Read again only when another file is found; none found, the layout
    // held stays.
    c.caricamento = Lista_stampa::Caricamento_modello::Se_cambia;
    return c;
}

// The combo item of a level kind in the list of the form (1 "Cliente" ..
// 14 "Mese"), the number the print contract carries.
int Numero_livello(Livello l)
{
    return Voci_fatturati_clienti().Numero(l);
}

// The heading of a level's column in the workbook.
QString Titolo_cartella(Livello l)
{
    // A level that is switched off gets an empty heading. Region with province and the agent of
    // the document get a shorter heading of their own, and the other kinds use the text of their
    // entry.
    switch (l) {
    case Livello::Disattivato:
        return {};
    case Livello::Regione_provincia:
        return QStringLiteral("Regione");
    case Livello::Agente_documento:
        return QStringLiteral("Agente");
    default:
        return Tipo_di(l).voce;
    }
}

} // namespace

// State kept behind d for the life of the form. The clienti table is shared by the customer field,
// the opening of the tables and the replacement that writes to it, so whoever leaves a record
// locked there blocks the next user of it; the replacement and the reset both unlock it.
struct TFM_SSFATANNICLI::Dati
{
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella clienti{QStringLiteral("CLIENTI")};
    Filtri_fatturati_clienti filtri; // the run's, as typed
};

TFM_SSFATANNICLI::TFM_SSFATANNICLI(QWidget *owner)
    : Statistica_base(owner, Configurazione_clienti()), d(std::make_unique<Dati>()),
      m_filtri(std::make_unique<Filtri_conti>(this))
{
    TB_PULIZIA->setText(QStringLiteral(" F4 - Pulizia video"));
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la lista"));
    Campi_periodo();
    CB_DOC = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_DOC"));
    CB_DOC->addItems({QStringLiteral("Tutti"), QStringLiteral("da Fatture"), QStringLiteral("da Vendite al dettaglio"),
                      QStringLiteral("da Ricevute FIscali")});
    Riga(QStringLiteral("Documenti"), {CB_DOC});
    CB_TIPOLISTA = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_TIPOLISTA"));
    CB_TIPOLISTA->addItems({QStringLiteral("Solo voci movimentate"), QStringLiteral("Tutti")});
    Riga(QStringLiteral("Tipo lista"), {CB_TIPOLISTA});
    CB_MERCE = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_MERCE"));
    CB_MERCE->addItems({QStringLiteral("su Merce"), QStringLiteral("su Merce + Spese/Altro")});
    Riga(QStringLiteral("Fatturato su"), {CB_MERCE});

    Riga(QStringLiteral("selezione clienti"), {});
    // The initialiser list has already built d and m_filtri, which this row and the filter rows
    // below need. The field is given the address of the table inside d, so d must not be replaced
    // later.
    Campi_cliente(&d->clienti);
    BTR_CLIENTE->setToolTip(QStringLiteral("Ricerca il codice contabile"));
    auto filtro = [this](const char *nome, const QString &titolo, int larghezza, ui::DescLabel **descrizione) {
        return Campo_filtro(*m_filtri, nome, titolo, larghezza, descrizione);
    };
    // static_cast makes no check at run time: the type named in each of these lines must be the
    // one Campo_filtro really creates for that object name.
    ED_CODISO = static_cast<ui::CodeEdit *>(filtro("ED_CODISO", QStringLiteral("Codice Iso"), 2, &LB_D_CODISO));
    ED_STATUS = static_cast<ui::CodeEdit *>(filtro("ED_STATUS", QStringLiteral("Status"), 2, &LB_D_STATUS));
    ED_CATEGORIA = static_cast<ui::CodeEdit *>(filtro("ED_CATEGORIA", QStringLiteral("Categoria"), 2, &LB_D_CATEGORIA));
    AE_COD_AGE = static_cast<ui::AlignEdit *>(filtro("AE_COD_AGE", QStringLiteral("Agente"), 4, &LB_D_COD_AGE));
    AE_COD_REG = static_cast<ui::AlignEdit *>(filtro("AE_COD_REG", QStringLiteral("Regione"), 4, &LB_D_COD_REG));
    AE_COD_ZON = static_cast<ui::AlignEdit *>(filtro("AE_COD_ZON", QStringLiteral("Zona"), 4, &LB_D_COD_ZON));
    ED_PROV = static_cast<ui::CodeEdit *>(filtro("ED_PROV", QStringLiteral("Provincia"), 2, &LB_D_PROV));
    ED_DACAP = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_DACAP"), 5);
    Riga(QStringLiteral("Cap iniziale"), {ED_DACAP});
    ED_ACAP = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_ACAP"), 5);
    Riga(QStringLiteral("Cap finale"), {ED_ACAP});
    ED_GRUPPO = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_GRUPPO"), 12);
    Riga(QStringLiteral("Gruppo"), {ED_GRUPPO});

    // The descriptions of the customer block in bold.
    for (ui::DescLabel *l : dxTS_DATI->findChildren<ui::DescLabel *>()) {
        // findChildren sees only the labels that exist at this point, so a DescLabel added to the
        // page further down keeps its normal font.
        QFont grassetto = l->font();
        grassetto.setBold(true);
        l->setFont(grassetto);
    }
    Campi_livelli(Voci_fatturati_clienti(), Regole_fatturati_clienti());
    Campi_anni();
    Accanto(ME_DATAELAB, Image4);
    Salto(CB_MERCE, AE_MMCC);
    Salto(ED_GRUPPO, CB_RAG[0]);
    Salto(CB_RAG[3], ME_DATAELAB);
    Salto(Anni->caselle[5], ME_DATAELAB);

    Griglia_statistica::Impostazioni g;
    g.larghezza_livelli = 155;
    g.bande = {{QStringLiteral("FATTURATO")}};
    // The headings start as plain "1" to "6" and become years in Dopo_caricamento. The field name
    // passed to Importo points into a temporary that lives only until the end of the statement.
    for (int k = 1; k <= 6; ++k)
        g.colonne.push_back(Griglia_statistica::Importo(QStringLiteral("IMPFAT%1").arg(k).toLatin1().constData(),
                                                        QString::number(k), 1, QStringLiteral("@ZE 999.999.999,99")));
    g.colonne.push_back(Griglia_statistica::Importo("IMPFATG", QStringLiteral("TOTALE"), 1));
    Griglia_risultato(std::move(g));
    Pannelli();
    resize(840, 630);
}

TFM_SSFATANNICLI::~TFM_SSFATANNICLI() = default;

// Builds the filter and replacement panels once, both hidden, together with the two commands that
// open them. Azzera_variabili tests only LMDGB_FILTRI before touching the rest, which works
// because all of them are created in this one call.
void TFM_SSFATANNICLI::Pannelli()
{
    TB_FILTRA = Comando("TB_FILTRA", QStringLiteral(" Filtro"), QStringLiteral("Filtro dati"));
    TB_SOSTI = Comando("TB_SOSTI", QStringLiteral(" Sostituzione dati"),
                       QStringLiteral("Sostituzione dati per i Clienti filtrati"));
    QObject::connect(TB_FILTRA, &QToolButton::clicked, this, [this] { TB_FILTRAClick(); });
    QObject::connect(TB_SOSTI, &QToolButton::clicked, this, [this] { TB_SOSTIClick(); });
    // The list page must already have a QVBoxLayout, because the panels are appended to it at the
    // end; with another kind of layout the cast would give null.
    auto *pagina = qobject_cast<QVBoxLayout *>(dxTS_LISTA->layout());
    auto pulsante = [](QWidget *p, const char *nome, const QString &testo, const QString &suggerimento) {
        auto *b = new QPushButton(testo, p);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(suggerimento);
        return b;
    };
    auto numero = [](QWidget *p, const char *nome, int cifre, int decimali) {
        auto *e = new ui::AlignEdit(p, QString::fromLatin1(nome));
        e->setMaxLength(cifre);
        e->setNumDec(decimali);
        return e;
    };

    LMDGB_FILTRI = new QGroupBox(QStringLiteral(" Filtro     "), dxTS_LISTA);
    LMDGB_FILTRI->setObjectName(QStringLiteral("LMDGB_FILTRI"));
    auto *f = new QGridLayout(LMDGB_FILTRI);
    AE_FATINI = numero(LMDGB_FILTRI, "AE_FATINI", 15, 2);
    AE_FATFIN = numero(LMDGB_FILTRI, "AE_FATFIN", 15, 2);
    f->addWidget(new QLabel(QStringLiteral("Fatturato iniziale"), LMDGB_FILTRI), 0, 0);
    f->addWidget(AE_FATINI, 0, 1);
    f->addWidget(new QLabel(QStringLiteral("Fatturato finale"), LMDGB_FILTRI), 1, 0);
    f->addWidget(AE_FATFIN, 1, 1);
    f->addWidget(new QLabel(QStringLiteral("Considera su anno"), LMDGB_FILTRI), 2, 0);
    auto *anni = new QHBoxLayout;
    for (int k = 0; k < 6; ++k) {
        // The boxes have no text yet. Dopo_caricamento copies caption, tick and enabled state from
        // the year boxes of the form after each load.
        CR_ANNO[size_t(k)] = new QCheckBox(LMDGB_FILTRI);
        CR_ANNO[size_t(k)]->setObjectName(QStringLiteral("CR_ANNO_%1").arg(k + 1));
        anni->addWidget(CR_ANNO[size_t(k)]);
    }
    f->addLayout(anni, 2, 1);
    TB_F_ESC = pulsante(LMDGB_FILTRI, "TB_F_ESC", QStringLiteral(" Uscita"), QStringLiteral("Uscita"));
    TB_F_FILTRA = pulsante(LMDGB_FILTRI, "TB_F_FILTRA", QStringLiteral("Filtra"), QStringLiteral("Filtro dati"));
    TB_F_RIPRI =
        pulsante(LMDGB_FILTRI, "TB_F_RIPRI", QStringLiteral(" Ripristina"), QStringLiteral("Ripristina i dati"));
    auto *bf = new QHBoxLayout;
    for (QPushButton *b : {TB_F_ESC, TB_F_FILTRA, TB_F_RIPRI})
        bf->addWidget(b);
    f->addLayout(bf, 3, 0, 1, 2);
    QObject::connect(TB_F_ESC, &QPushButton::clicked, this, [this] { Nascondi_pannelli(); });
    QObject::connect(TB_F_FILTRA, &QPushButton::clicked, this, [this] { TB_F_FILTRAClick(false); });
    QObject::connect(TB_F_RIPRI, &QPushButton::clicked, this, [this] { TB_F_FILTRAClick(true); });

    LMDGB_SOSTI = new QGroupBox(QStringLiteral(" Sostituzioni            "), dxTS_LISTA);
    LMDGB_SOSTI->setObjectName(QStringLiteral("LMDGB_SOSTI"));
    auto *s = new QGridLayout(LMDGB_SOSTI);
    ED_S_STATUS = new ui::CodeEdit(LMDGB_SOSTI, QStringLiteral("ED_S_STATUS"), 2);
    ED_S_GRUPPO = new ui::CodeEdit(LMDGB_SOSTI, QStringLiteral("ED_S_GRUPPO"), 12);
    ED_S_CATEGORIA = new ui::CodeEdit(LMDGB_SOSTI, QStringLiteral("ED_S_CATEGORIA"), 2);
    AE_S_ZONA = numero(LMDGB_SOSTI, "AE_S_ZONA", 4, 0);
    AE_S_ZONA->setNegativo(false);
    const std::pair<const char *, QWidget *> campi[] = {
        {"Status", ED_S_STATUS}, {"Gruppo", ED_S_GRUPPO}, {"Categoria", ED_S_CATEGORIA}, {"Zona", AE_S_ZONA}};
    int riga = 0;
    for (const auto &[titolo, w] : campi) {
        s->addWidget(new QLabel(QString::fromLatin1(titolo), LMDGB_SOSTI), riga, 0);
        s->addWidget(w, riga, 1);
        const QString n = w->objectName();
        // The lookup is found by the object name of the field, so renaming a field here can lose
        // its button. Where no filter entry matches, the result is null and the third column stays
        // empty.
        if (const Filtri_conti::Filtro *filtro = Filtri_conti::Cerca_filtro(n)) {
            auto *b = new ui::LookupButton(LMDGB_SOSTI, QString::fromLatin1(filtro->pulsante));
            b->setToolTip(QString::fromLatin1(filtro->suggerimento));
            b->setFocusPolicy(Qt::NoFocus);
            // The name is captured by value because the click comes long after the loop variable
            // is gone.
            QObject::connect(b, &QToolButton::clicked, this, [this, n] { m_filtri->Lista(n); });
            s->addWidget(b, riga, 2);
        }
        ++riga;
    }
    TB_S_EXIT = pulsante(LMDGB_SOSTI, "TB_S_EXIT", QStringLiteral(" Uscita"), QStringLiteral("Uscita"));
    TB_S_CONF = pulsante(LMDGB_SOSTI, "TB_S_CONF", QStringLiteral(" Conferma"),
                         QStringLiteral("Conferma la sostituzione dei dati"));
    auto *bs = new QHBoxLayout;
    bs->addWidget(TB_S_EXIT);
    bs->addWidget(TB_S_CONF);
    // After the four fields riga is 4, so the buttons get a row of their own across all three
    // columns.
    s->addLayout(bs, riga, 0, 1, 3);
    QObject::connect(TB_S_EXIT, &QPushButton::clicked, this, [this] { Nascondi_pannelli(); });
    QObject::connect(TB_S_CONF, &QPushButton::clicked, this, [this] { TB_S_CONFClick(); });

    auto *riga_pannelli = new QHBoxLayout;
    riga_pannelli->addWidget(LMDGB_FILTRI);
    riga_pannelli->addWidget(LMDGB_SOSTI);
    riga_pannelli->addStretch();
    pagina->addLayout(riga_pannelli);
    LMDGB_FILTRI->hide();
    LMDGB_SOSTI->hide();
    // The grid taking the focus closes both panels.
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *ora) {
        // The new focus widget is null when the focus leaves the application, hence the first
        // test. The connection has the form as its context object, so it ends with the form
        // although qApp lives on.
        if (ora && ora == Lista()->griglia && (LMDGB_FILTRI->isVisible() || LMDGB_SOSTI->isVisible())) {
            LMDGB_FILTRI->hide();
            LMDGB_SOSTI->hide();
        }
    });
}

void TFM_SSFATANNICLI::Nascondi_pannelli()
{
    LMDGB_FILTRI->hide();
    LMDGB_SOSTI->hide();
    // The focus moves last: the focusChanged handler set up in Pannelli then finds both panels
    // hidden and has nothing left to do.
    Lista()->griglia->setFocus();
}

void TFM_SSFATANNICLI::TB_FILTRAClick()
{
    // Opening one panel closes the other. The bounds typed earlier are kept here, while
    // TB_SOSTIClick empties its fields so that values from a previous replacement are not written
    // again by accident.
    LMDGB_SOSTI->hide();
    LMDGB_FILTRI->show();
    LMDGB_FILTRI->raise();
    AE_FATINI->setFocus();
}

void TFM_SSFATANNICLI::TB_SOSTIClick()
{
    LMDGB_FILTRI->hide();
    // The casts give the braced list a single element type, which the loop needs because CodeEdit
    // and AlignEdit are different classes.
    for (QLineEdit *e : {static_cast<QLineEdit *>(ED_S_STATUS), static_cast<QLineEdit *>(ED_S_GRUPPO),
                         static_cast<QLineEdit *>(ED_S_CATEGORIA), static_cast<QLineEdit *>(AE_S_ZONA)})
        e->clear();
    LMDGB_SOSTI->show();
    LMDGB_SOSTI->raise();
    ED_S_STATUS->setFocus();
}

// Reloads the grid from #FATOK, either complete (ripristina) or limited to the ticked years and
// the typed bounds. The work table itself is only read, so a filter can be changed or undone
// without running the statistic again.
void TFM_SSFATANNICLI::TB_F_FILTRAClick(bool ripristina)
{
    // A bound of 0 counts as not given: 1000 and 0 asks only for sums of at least 1000, and two
    // zeros add no WHERE at all.
    const double da = Stringa_in_numero(AE_FATINI->text()), a = Stringa_in_numero(AE_FATFIN->text());
    Parametri_sql par;
    std::vector<QString> r;
    std::array<bool, 6> anni{};
    if (ripristina) {
        r = {QStringLiteral("SELECT * "), QStringLiteral("FROM #FATOK ")};
        AE_FATINI->clear();
        AE_FATFIN->clear();
        for (int k = 0; k < 6; ++k)
            anni[size_t(k)] = Anni->caselle[size_t(k)]->isChecked();
    } else {
        QStringList somma;
        r.push_back(QStringLiteral("SELECT GR1,") + Colonne_cliente_fatturati() + QStringLiteral(", GR2, GR3, GR4, "));
        for (int k = 0; k < 6; ++k) {
            anni[size_t(k)] = CR_ANNO[size_t(k)]->isChecked();
            // An unticked year still returns its column, as a constant 0, so the grid finds all
            // six. With only the first and third years ticked, the sum reads
            // (IMPFAT1+0+IMPFAT3+0+0+0), and the same expression serves as total and as filter.
            const QString c = anni[size_t(k)] ? QStringLiteral("IMPFAT%1").arg(k + 1) : QStringLiteral("0");
            r.push_back(c + QStringLiteral(" AS IMPFAT%1, ").arg(k + 1));
            somma << c;
        }
        const QString s = QStringLiteral("(") + somma.join(u'+') + QStringLiteral(")");
        r.push_back(s + QStringLiteral(" AS IMPFATG "));
        r.push_back(QStringLiteral("FROM #FATOK "));
        // The bounds are values, never text of the statement.
        if (da != 0 && a != 0) {
            // Two separate statements fix the order in which the values are stored. Written inside
            // arg(), the two calls could be evaluated in either order.
            const QString minimo = par.Reale(da);
            const QString massimo = par.Reale(a);
            r.push_back(QStringLiteral("WHERE (%1>=%2) AND (%1<=%3) ").arg(s, minimo, massimo));
        } else if (a != 0) {
            // At most the bound, and the rows without any amount.
            r.push_back(QStringLiteral("WHERE (%1<=%2) OR (%1 IS NULL) ").arg(s, par.Reale(a)));
        } else if (da != 0) {
            r.push_back(QStringLiteral("WHERE (%1>=%2) ").arg(s, par.Reale(da)));
        }
        r.push_back(QStringLiteral("ORDER BY IMPFATG DESC "));
    }
    // The grid is emptied before the row set behind it is cleared and refilled. What is read here
    // replaces the rows of the run, and TB_S_CONFClick will later walk exactly these.
    Griglia().Svuota();
    SB_INFO->setPanelText(0, QStringLiteral(" Selezione dati in corso ..."));
    SB_INFO->setPanelText(1, QString());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SqlRowSet &righe = Righe_esecuzione();
    righe.clear();
    const bool ok = Connessione().open(r, righe, par.Valori());
    // Restored before the result is looked at, so the early return after a failure doesn't leave
    // the wait cursor on.
    QApplication::restoreOverrideCursor();
    SB_INFO->setPanelText(0, QString());
    if (!ok) {
        Mostra_messaggio(Testo_errore_passo(8) + Connessione().lastError());
        // The previous rows are already gone by now, so the whole form is reset, which also hides
        // the filter and replacement commands.
        Azzera_variabili();
        return;
    }
    righe.first();
    Griglia().Carica(righe, Titoli_livelli());
    for (int k = 0; k < 6; ++k)
        Griglia().Intesta_colonna(QStringLiteral("IMPFAT%1").arg(k + 1), QString::number(Anno_elaborazione - k),
                                  anni[size_t(k)]);
    Nascondi_pannelli();
}

void TFM_SSFATANNICLI::TB_S_CONFClick()
{
    const QString status = ED_S_STATUS->text().trimmed().toUpper(),
                  categoria = ED_S_CATEGORIA->text().trimmed().toUpper(),
                  gruppo = ED_S_GRUPPO->text().trimmed().toUpper();
    const int zona = Stringa_in_intero(AE_S_ZONA->text());
    // At least one new value is required. A field holding only spaces is empty after trimming, and
    // a zone of 0 or less counts as not filled in.
    if (status.isEmpty() && categoria.isEmpty() && gruppo.isEmpty() && zona <= 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare almeno un dato da sostituire."));
        ED_S_STATUS->setFocus();
        return;
    }
    // MB_DEFBUTTON2 makes "No" the default button, so pressing Enter out of habit doesn't start
    // the writing.
    if (Chiedi_conferma(
            QStringLiteral("ATTENZIONE !\n\nConfermi la sostituzione dei dati selezionati per i Clienti filtrati ?"),
            QStringLiteral(" Clienti "), ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) != Si)
        return;
    SqlRowSet &righe = Righe_esecuzione();
    // Every row of the list as shown; a row without customer counts in the
    // progress and writes nothing.
    std::vector<Cliente_da_sostituire> elenco;
    for (righe.first(); !righe.eof(); righe.next()) {
        // A negative record number is raised to 0 before the conversion, since -1 as uint32_t
        // would become 4294967295 and look like a real record. Account codes and name travel along
        // with the number to identify the customer.
        const int record = Record_da_rowid(righe.getString("C_PUN"));
        elenco.push_back({uint32_t(std::max(record, 0)), int(righe.getInteger("MMCC")), int(righe.getInteger("SSSS")),
                          righe.getString("C_RAG")});
    }
    Esito_sostituzione esito;
    {
        // The inner block limits the life of op, so its destructor has run before any of the
        // closing messages appears.
        Operazione_lunga op(Barra(), QStringLiteral(" Sostituzione Dati "));
        op.mostra(QStringLiteral(" Sostituzione dati in corso. Attendere ..."), 0);
        op.mostra(QString(), 1);
        esito = Sostituisci_dati_clienti(
            d->clienti, elenco, {.status = status, .categoria = categoria, .gruppo = gruppo, .zona = zona}, op);
        // Runs whatever the outcome, so that an error or an abandoned walk doesn't leave a
        // customer locked for other users.
        d->clienti.Unlock(0);
        op.mostra(QString(), 0);
    }
    // Building the list left the row set at its end; it goes back to the first row for whoever
    // reads it next.
    righe.first();
    // The customers left as they were (held elsewhere, gone or another
    // customer by now) are named after the closing message, so a
    // replacement that missed some never reads as done for all; a failed
    // write stops the walk with the engine's text.
    const QString saltati =
        esito.saltati.isEmpty()
            ? QString()
            : QStringLiteral("\n\nClienti non aggiornati (occupati da altro utente o non più presenti):\n") +
                  esito.saltati.join(u'\n');
    using S = Esito_sostituzione::Stato;
    // After an error the count of updated customers picks the wording: 0 gives "non effettuata", 3
    // gives "parzialmente effettuata". A walk the user abandoned is neither Errore nor Scritta and
    // is judged by the rows it went through.
    if (esito.stato == S::Errore)
        Mostra_messaggio((esito.aggiornati > 0 ? QStringLiteral("ATTENZIONE ! Sostituzione parzialmente effettuata.")
                                               : QStringLiteral("ATTENZIONE ! Sostituzione non effettuata.")) +
                         (esito.errore.isEmpty() ? QString() : QStringLiteral("\n\n") + esito.errore) + saltati);
    else if (esito.stato == S::Scritta)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Sostituzione terminata.") + saltati);
    // Abandoned before the first row: nothing to tell.
    else if (esito.righe > 0)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Sostituzione parzialmente effettuata.") + saltati);
    // The list as it was, from its first row.
    Griglia_da_capo();
    Nascondi_pannelli();
}

bool TFM_SSFATANNICLI::Apri_tabelle()
{
    return Apri_archivi(false, {&d->clienti}, {}, d->catalogo, true);
}

int TFM_SSFATANNICLI::Lista_clienti(Tabella &t)
{
    return Apri_lista_clienti(t, QString(), 0, 2, 0);
}

QWidget *TFM_SSFATANNICLI::Primo_campo() const
{
    return ME_DATAELAB;
}

void TFM_SSFATANNICLI::Azzera_variabili()
{
    Statistica_base::Azzera_variabili();
    Pulisci_filtri_clienti(*this);
    if (CB_DOC) {
        // The default is "da Fatture", the second item, and not "Tutti" as the order of the list
        // might suggest.
        CB_DOC->setCurrentIndex(1);
        CB_TIPOLISTA->setCurrentIndex(0);
        CB_MERCE->setCurrentIndex(0);
        CB_RAG[0]->setCurrentIndex(0);
        for (int i = 1; i < 4; ++i)
            CB_RAG[size_t(i)]->setCurrentIndex(0);
        for (QCheckBox *c : Anni->caselle)
            c->setChecked(true);
    }
    // A reset can come while the table is still closed, and then there is no lock to release.
    if (d->clienti.IsOpen())
        d->clienti.Unlock(0);
    // The list is no longer known to be by customer, so both commands stay hidden until Catena
    // sets the flag again and Dopo_caricamento reads it.
    Lista_per_cliente = false;
    if (LMDGB_FILTRI) {
        LMDGB_FILTRI->hide();
        LMDGB_SOSTI->hide();
        Mostra_comando(TB_FILTRA, false);
        Mostra_comando(TB_SOSTI, false);
    }
    if (ME_DATAELAB) {
        ME_DATAELAB->setDate(Oggi());
        ME_DATAELAB->setFocus();
    }
}

void TFM_SSFATANNICLI::Uscita_campo(QWidget *w, bool cambiato)
{
    // Combos and other widgets that are not line edits give null here and are skipped.
    if (auto *e = qobject_cast<QLineEdit *>(w))
        m_filtri->Uscita(e, cambiato);
}

bool TFM_SSFATANNICLI::Controlli()
{
    if (!Date_selezionate() || !Controlla_selezioni())
        return false;
    // The filters are copied only once dates and selections have passed. Catena uses this copy and
    // doesn't read the fields again, so Controlli has to succeed before it.
    d->filtri = Filtri_clienti();
    return true;
}

bool TFM_SSFATANNICLI::Catena(std::vector<Passo_statistica> &passi)
{
    Richiesta_fatturati_clienti r;
    Periodo_richiesta(r);
    // The order must match the items of CB_DOC: index 2, "da Vendite al dettaglio", picks
    // Vendite_dettaglio. The clamp turns -1, no selection, into 0 and so into Tutti.
    static constexpr std::array kDocumenti{Documenti_fatturato::Tutti, Documenti_fatturato::Fatture,
                                           Documenti_fatturato::Vendite_dettaglio, Documenti_fatturato::Ricevute};
    r.documenti = kDocumenti[size_t(std::clamp(CB_DOC->currentIndex(), 0, 3))];
    r.merce_e_spese = CB_MERCE->currentIndex() == 1;
    r.tutti = CB_TIPOLISTA->currentIndex() == 1;
    r.mmcc = Mmcc();
    r.ssss = Ssss();
    r.filtri = d->filtri;
    r.cartella_lavoro = Sessione_corrente().Area_comune_2;
    Catena_fatturati c = Catena_fatturati_clienti(r);
    // Whether the list is by customer is decided while the chain is built, and kept for
    // Dopo_caricamento, which runs when c no longer exists.
    Lista_per_cliente = c.lista_per_cliente;
    return Passi_fatturati(c.fasi, c.avvisi, passi, true);
}

void TFM_SSFATANNICLI::Dopo_caricamento()
{
    Mostra_comando(TB_FILTRA, Lista_per_cliente);
    Mostra_comando(TB_SOSTI, Lista_per_cliente);
    // The filter's years: those the run read.
    for (int k = 0; k < 6; ++k) {
        CR_ANNO[size_t(k)]->setText(Anni->caselle[size_t(k)]->text());
        CR_ANNO[size_t(k)]->setChecked(Anni->caselle[size_t(k)]->isChecked());
        // A year left out of the run can't be ticked in the filter panel, because the run read no
        // amounts for it.
        CR_ANNO[size_t(k)]->setEnabled(Anni->caselle[size_t(k)]->isChecked());
    }
    // Column k + 1 belongs to the year k before the processing year: for 2024, IMPFAT1 is headed
    // 2024 and IMPFAT6 is headed 2019.
    for (int k = 0; k < 6; ++k)
        Griglia().Intesta_colonna(QStringLiteral("IMPFAT%1").arg(k + 1), QString::number(Anno_elaborazione - k),
                                  Anni->caselle[size_t(k)]->isChecked());
}

Contratto_stampa_statistica TFM_SSFATANNICLI::Contratto() const
{
    Contratto_stampa_statistica c;
    for (int i = 0; i < Numero_livelli; ++i) {
        const Livello l = Livelli[size_t(i)];
        const int n = Numero_livello(l);
        c.livelli.push_back({.tipo = n, .prefisso = Prefisso_livello_fatturati(n), .cliente = l == Livello::Cliente});
    }
    c.anno = Anno_elaborazione;
    // The innermost level gives the description: with three levels it is Livelli[2]. At least one
    // level must be active, since 0 would make the index -1, a huge number once cast to size_t.
    c.descrizione = Descrizione_livello_fatturati(Numero_livello(Livelli[size_t(Numero_livelli - 1)]));
    c.etichette = Etichette();
    return c;
}

std::vector<std::pair<QString, QString>> TFM_SSFATANNICLI::Etichette() const
{
    const auto [inte1, inte2] = Filtri_stampa_clienti(*this);
    std::vector<std::pair<QString, QString>> e{{QStringLiteral("LBS_INTESTAZIONE"), Intestazione_livelli()},
                                               {QStringLiteral("LBS_INTE1"), inte1},
                                               {QStringLiteral("LBS_INTE2"), inte2}};
    // Appends the labels for period and years to e, after the three headings already in it.
    Etichette_periodo_anni(e);
    return e;
}

void TFM_SSFATANNICLI::Prepara_stampa(report::Report &r)
{
    // The contract is built anew here and again in Pipeline_righe. Labels and rows agree on the
    // levels as long as the levels and the processing year don't change between the two calls.
    Applica_contratto_stampa(r, Contratto());
}

std::unique_ptr<report::Pipeline> TFM_SSFATANNICLI::Pipeline_righe()
{
    return Pipeline_contratto(Contratto());
}

Piano_statistica TFM_SSFATANNICLI::Piano_cartella() const
{
    Piano_statistica p;
    p.titolo = QStringLiteral("FATTURATO CLIENTI AL ") + ME_DATAELAB->text();
    p.spaziatore_pagina_nuova = true;
    for (int i = 0; i < Numero_livelli; ++i) {
        const Livello l = Livelli[size_t(i)];
        // Level i reads the field GR(i + 1), so the outermost level comes from GR1. The last value
        // marks the customer level.
        p.livelli.push_back({QStringLiteral("GR%1").arg(i + 1), Titolo_cartella(l), l == Livello::Cliente});
    }
    // No tick is consulted here: the workbook gets a column for each of the six years, newest
    // first, in the same order as the grid.
    for (int k = 0; k < 6; ++k) {
        Colonna_statistica c;
        c.titolo = QString::number(Anno_elaborazione - k);
        c.campo = QStringLiteral("IMPFAT%1").arg(k + 1);
        p.colonne.push_back(c);
    }
    return p;
}

void TFM_SSFATANNICLI::TB_EXCELClick()
{
    Esporta_cartella(Piano_cartella(), kFileExcel);
}

} // namespace vorn
