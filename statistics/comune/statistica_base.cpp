/*
 * Carries a statistics form from its input fields to a loaded grid. Controlla_selezioni turns the
 * fields into the run's state, Interroga gets the steps from the derived form's Catena and runs
 * them on m_sql, and Carica_griglia passes the rows on to the grid. Azzera_variabili returns to
 * the starting state and closes the connection, which drops the run's temporary tables. Dates,
 * levels, year boxes and grid are optional: a form that does not create them leaves their pointers
 * null, and the shared steps test for that.
 */
#include "statistics/comune/statistica_base.h"

#include "statistics/comune/esporta_cartella.h"

#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_conti.h"
#include "statistics/comune/periodo_statistica.h"
#include "statistics/comune/righe_catena.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/sql/catena_sql.h"
#include "lib/statistiche/piattaforma/cartella_statistica.h"
#include "lib/statistiche/piattaforma/stampa_statistica.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/services.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vorn {

namespace {

Lista_stampa::Impostazioni_lista Impostazioni_lista_statistica(const Configurazione_statistica &c)
{
    Lista_stampa::Impostazioni_lista l;
    l.modello = c.modello;
    l.personale = c.personale;
    l.titolo_excel = c.titolo_excel;
    l.didascalia_excel = c.didascalia_excel;
    l.margini = c.margini;
    l.caricamento = c.caricamento;
    l.designer_cerca = c.designer_cerca;
    l.griglia = c.griglia;
    l.nome_stampa = QStringLiteral("TB_STAMPA");
    l.suggerimento_stampa = c.suggerimento_stampa;
    l.vuoto = QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate");
    l.errore_esclusivo = c.errore_esclusivo;
    // A copy, because the lambda below captures it and may be called after the configuration
    // passed by reference is gone.
    const QString modello = c.modello;
    if (!Layout_statistica(modello).isEmpty())
        l.interno = [modello] { return Layout_statistica(modello); };
    return l;
}

Form_selezione::Impostazioni Impostazioni_form_statistica(const Configurazione_statistica &c)
{
    Form_selezione::Impostazioni f = c.form;
    f.una_pagina = true;
    return f;
}

} // namespace

// With esclusivo the text is fixed, and fase and testo are ignored. Otherwise testo comes last, so
// a caller may pass it empty and append the engine's words itself, as Errore_statistica does.
// Phase "5-a" in the style Numero reads "Errore di apertura SQL 5-a."
QString Testo_errore_statistica(const QString &fase, const QString &testo, bool esclusivo, Stile_errore_sql stile)
{
    if (esclusivo)
        return QStringLiteral("ATTENZIONE ! Tabelle utilizzate in esclusivo da altri utenti. Impossibile proseguire");
    QString riga = QStringLiteral("Errore di apertura SQL");
    if (fase.isEmpty() || stile == Stile_errore_sql::Senza_fase)
        riga += QLatin1Char('.');
    else if (stile == Stile_errore_sql::Numero)
        riga += QLatin1Char(' ') + fase + QLatin1Char('.');
    else
        riga += QStringLiteral(". (") + fase + QLatin1Char(')');
    return QStringLiteral("ATTENZIONE !\n\n") + riga + QStringLiteral("\nFine Lavoro.\n\n") + testo;
}

QString Testo_troppe_righe(int righe)
{
    // The Italian locale groups the digits with points: 600000 reads 600.000.
    return QStringLiteral("ATTENZIONE !\n\nIl risultato conta %1 righe: troppe per la lista.\n\n"
                          "Restringere le selezioni.")
        .arg(QLocale(QLocale::Italian).toString(righe));
}

// The base class is built before the members, so both helpers read configurazione before it is
// moved into m_conf. After that move the parameter must not be read; the body uses m_conf.
Statistica_base::Statistica_base(QWidget *owner, Configurazione_statistica configurazione)
    : Lista_stampa(owner, Impostazioni_form_statistica(configurazione), Impostazioni_lista_statistica(configurazione)),
      m_conf(std::move(configurazione)), m_sql(std::make_unique<SqlConnection>())
{
    SB_INFO->setPanels({450, 50});
    if (!m_conf.pagine)
        DX_DOCUMENTO->tabBar()->hide();
}

// Defined here, where Caselle_anni is a complete type: the header just declares it, and the
// unique_ptr needs the full type to delete it.
Statistica_base::~Statistica_base() = default;

// Griglia() dereferences m_griglia without a test, so a form that skips this call must not use it.
// The frame receives a plain pointer to the list, while m_griglia keeps the ownership.
void Statistica_base::Griglia_risultato(Griglia_statistica::Impostazioni imp)
{
    QVBoxLayout *v = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    dxTS_LISTA = v->parentWidget();
    m_griglia = std::make_unique<Griglia_statistica>(dxTS_LISTA, std::move(imp));
    v->addWidget(m_griglia->griglia());
    Imposta_griglia(&m_griglia->Lista(), dxTS_LISTA);
}

void Statistica_base::Campi_periodo(const QString &da, const QString &a)
{
    ME_DATAINI = Data("ME_DATAINI");
    Riga(da, {ME_DATAINI});
    ME_DATAFIN = Data("ME_DATAFIN");
    Riga(a, {ME_DATAFIN});
}

void Statistica_base::Campi_livelli(Voci_livelli voci, Regole_livelli regole, const QString &titolo,
                                    const QString &suffisso)
{
    m_voci = std::move(voci);
    m_regole = std::move(regole);
    // The four levels one under another in every form, whatever columns
    // the rest of the page takes.
    QWidget *blocco = Blocco();
    std::vector<std::pair<QString, std::vector<QWidget *>>> righe;
    for (int i = 0; i < 4; ++i) {
        auto *c = new QComboBox(blocco);
        c->setObjectName(QStringLiteral("CB_RAG%1").arg(i + 1));
        // The first level has its own list of entries. Controlla_selezioni turns the current index
        // back into a level through m_voci.Tipo, so the entries must keep the order in which Voci
        // gives them.
        c->addItems(m_voci.Voci(i == 0));
        CB_RAG[size_t(i)] = c;
        righe.push_back({QStringLiteral("%1°").arg(i + 1) + suffisso, {c}});
    }
    Righe_blocco(blocco, titolo, righe);
}

void Statistica_base::Campi_anni(const QString &titolo)
{
    // m_anni owns the object and Anni is a plain pointer to it for the derived forms. The check
    // boxes themselves belong to dxTS_DATI.
    m_anni = std::make_unique<Caselle_anni>(dxTS_DATI);
    Anni = m_anni.get();
    Riga(titolo,
         {Anni->caselle[0], Anni->caselle[1], Anni->caselle[2], Anni->caselle[3], Anni->caselle[4], Anni->caselle[5]});
}

// The prefix decides the kind of input: AE_ makes a numeric field, anything else a code field.
// nome must be one that Cerca_filtro knows, since the button's name and hint are read from the
// filter found.
Campo_filtro_conti Statistica_base::Filtro_conti(Filtri_conti &filtri, const char *nome, int larghezza)
{
    const QString n = QString::fromLatin1(nome);
    QLineEdit *e = n.startsWith(u"AE_") ? static_cast<QLineEdit *>(Numero(nome, larghezza))
                                        : static_cast<QLineEdit *>(new ui::CodeEdit(dxTS_DATI, n, larghezza));
    const Filtri_conti::Filtro *f = Filtri_conti::Cerca_filtro(n);
    auto *b = new ui::LookupButton(dxTS_DATI, QString::fromLatin1(f->pulsante));
    b->setToolTip(QString::fromLatin1(f->suggerimento));
    // Without focus of its own, the button leaves the focus in the input when clicked and is
    // skipped by Tab.
    b->setFocusPolicy(Qt::NoFocus);
    // The click handler keeps this pointer, so filtri must live as long as the button can be
    // clicked.
    Filtri_conti *k = &filtri;
    QObject::connect(b, &QToolButton::clicked, this, [k, n] { k->Lista(n); });
    // The three-letter prefix is replaced: ED_STATUS gets the label LB_D_STATUS.
    ui::DescLabel *l = Descrizione(("LB_D_" + n.mid(3)).toLatin1().constData());
    return {e, b, l};
}

QLineEdit *Statistica_base::Campo_filtro(Filtri_conti &filtri, const char *nome, const QString &titolo, int larghezza,
                                         ui::DescLabel **descrizione)
{
    const Campo_filtro_conti c = Filtro_conti(filtri, nome, larghezza);
    if (descrizione)
        *descrizione = c.etichetta;
    Riga(titolo, {c.edit, c.pulsante, c.etichetta});
    return c.edit;
}

bool Statistica_base::Date_selezionate()
{
    // A form without one of the fields has a null pointer here, which is skipped and not counted
    // as missing. The start date comes first, so with both empty the message and the focus concern
    // that one.
    for (ui::DateEdit *e : {ME_DATAINI, ME_DATAFIN})
        if (e && !e->date().isValid()) {
            Mostra_messaggio(e == ME_DATAINI ? QStringLiteral("ATTENZIONE !\n\nSelezionare la data iniziale.")
                                             : QStringLiteral("ATTENZIONE !\n\nSelezionare la data finale."));
            e->setFocus();
            return false;
        }
    return true;
}

Filtri_fatturati_clienti Statistica_base::Filtri_clienti() const
{
    // Fields are found by object name, so renaming one silently drops its filter: a field not
    // found gives an empty text, the same as one left blank.
    auto testo = [this](const char *nome) {
        const auto *e = findChild<QLineEdit *>(QString::fromLatin1(nome));
        return e ? e->text().trimmed().toUpper() : QString();
    };
    return {.codiso = testo("ED_CODISO"),
            .status = testo("ED_STATUS"),
            .gruppo = testo("ED_GRUPPO"),
            .categoria = testo("ED_CATEGORIA"),
            .provincia = testo("ED_PROV"),
            .dacap = testo("ED_DACAP"),
            .acap = testo("ED_ACAP"),
            .regione = Stringa_in_intero(testo("AE_COD_REG")),
            .zona = Stringa_in_intero(testo("AE_COD_ZON")),
            .agente = Stringa_in_intero(testo("AE_COD_AGE"))};
}

void Statistica_base::Campo_regione_da_provincia(const QString &titolo, ui::CodeEdit *&regione,
                                                 ui::LookupButton *&pulsante, const std::function<void()> &scegli)
{
    regione = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_REGIONE"), 25);
    regione->setReadOnly(true);
    regione->setFocusPolicy(Qt::NoFocus);
    pulsante = new ui::LookupButton(dxTS_DATI, QStringLiteral("BTR_REGPROV"));
    pulsante->setToolTip(QStringLiteral("Ricerca la regione"));
    pulsante->setFocusPolicy(Qt::NoFocus);
    QObject::connect(pulsante, &QToolButton::clicked, this, scegli);
    Riga(titolo, {regione, pulsante});
}

void Statistica_base::Regione_da_provincia(QLineEdit *regione)
{
    Codice_cercato c;
    c.lista = true;
    if (Cerca_provincia(c) > 0 && !c.regione.trimmed().isEmpty())
        regione->setText(c.regione.trimmed());
    else
        regione->clear();
    if (auto *p = findChild<QLineEdit *>(QStringLiteral("ED_PROV")))
        p->setFocus();
}

// Both sides are compared trimmed and in capitals. A table that cannot be opened gives an empty
// list, just like a region without provinces, so the caller cannot tell the two apart from the
// result.
QStringList Statistica_base::Province_regione(const QString &regione)
{
    QStringList province;
    const QString cercata = regione.trimmed().toUpper();
    if (cercata.isEmpty())
        return province;
    Tabella prv(QStringLiteral("TAB_PRV"));
    if (Apri_tabella(prv, false)) {
        for (prv.GoTop(); !prv.Eof(); prv.Skip(1))
            if (prv.GetTrimString("REGIONE").toUpper() == cercata)
                province << prv.GetTrimString("PROV").toUpper();
        prv.Close();
    }
    return province;
}

void Statistica_base::Salto(QWidget *da, QWidget *a)
{
    m_salti.emplace_back(da, a);
}

bool Statistica_base::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // The first matching jump wins. A pair registered with a null target is passed over, and Enter
    // then goes to the list frame's own handling.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        for (const auto &[da, a] : m_salti)
            if (da == w && a) {
                a->setFocus();
                return true;
            }
    return Lista_stampa::inputKeyDown(w, e);
}

int Statistica_base::Anno_lavoro()
{
    return Anno_lavoro_ditta(Ditta());
}

// A failure at any step returns before the clearing, so the later steps can count on the earlier
// ones: work tables, then archives, then the member's own tables.
bool Statistica_base::formShow()
{
    for (const Nuova_tabella_lavoro &n : m_conf.tabelle_lavoro) {
        // A copy, so the folder of the current session is filled in at this show and m_conf stays
        // as configured.
        Nuova_tabella_lavoro t = n;
        t.cartella = Sessione_corrente().Area_comune_2;
        Tabella lavoro;
        if (!Crea_tabella_lavoro(lavoro, t))
            return false;
    }
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&Ditta()}, {}, catalogo, true))
        return false;
    if (!Apri_tabelle())
        return false;
    // The calendars of the page's dates.
    for (QLineEdit *e : dxTS_DATI->findChildren<QLineEdit *>())
        if (auto *d = dynamic_cast<ui::DateEdit *>(e))
            d->setCalendarTitle(QStringLiteral("Selezionare la data"));
    // A template read once is read here.
    if (Impostazioni_stampa().caricamento == Caricamento_modello::Una_volta)
        Carica_modello(false);
    Azzera_variabili();
    return true;
}

// Called at the end of formShow and after the designer, so it has to work before any run and for a
// form without grid, bar, dates or year boxes. The ticks of the year boxes are kept; their
// captions alone are renewed.
void Statistica_base::Azzera_variabili()
{
    if (m_griglia)
        m_griglia->Svuota();
    Righe_esecuzione().clear();
    // The run's "#" tables go with the connection.
    m_sql->disconnect();
    if (m_barra_query)
        m_barra_query->setValue(0);
    Lista_stampa::Azzera_variabili();
    // Read first, since the dates and the captions below depend on it: a working year of 2024
    // fills in 01.01.2024 and 31.12.2024.
    Anno_elaborazione = Anno_lavoro();
    if (m_conf.date_anno && ME_DATAINI && ME_DATAFIN) {
        ME_DATAINI->setDate(QDate(Anno_elaborazione, 1, 1));
        ME_DATAFIN->setDate(QDate(Anno_elaborazione, 12, 31));
    }
    if (Anni)
        Anni->Intesta(Anno_elaborazione);
    Stesso_periodo = false;
    // Controlla_selezioni recounts this where level boxes exist; a form without them keeps 1.
    Numero_livelli = 1;
}

void Statistica_base::Image4DblClick()
{
    // Cleared whatever the designer did (also without a template).
    Lista_stampa::Image4DblClick();
    Azzera_variabili();
}

void Statistica_base::Errore_statistica(int fase, const QString &testo)
{
    // Tables held by another workstation are told so; any other failure
    // in its own words.
    using K = SqlConnection::ErrorKind;
    const K kind = m_sql ? m_sql->lastErrorKind() : K::None;
    // The text is compared as well as the error kind, so a failure that carries the lock message
    // is recognised even when the connection reports another kind.
    const bool tenute = m_conf.errore_esclusivo || kind == K::InUse || kind == K::Locked ||
                        testo == QString::fromUtf16(Testo_tabelle_in_uso);
    // The message on screen leaves out testo in this mode, so the engine's words are kept in the
    // log.
    if (m_conf.errore_esclusivo)
        qWarning("Statistica, fase %d: %s", fase, qPrintable(testo));
    Mostra_messaggio(tenute ? Testo_errore_statistica(QString(), testo, true) : Testo_errore_passo(fase) + testo);
}

QString Statistica_base::Testo_errore_passo(int fase, const QString &etichetta) const
{
    // The label goes before the number: phase 5 with label "5-a" shows "5-a". Phase 0 without a
    // label shows no number.
    const QString n = !etichetta.isEmpty() ? etichetta : fase > 0 ? QString::number(fase) : QString();
    return Testo_errore_statistica(n, QString(), false, m_conf.errore_sql);
}

void Statistica_base::Esporta_cartella(const Piano_statistica &piano, const QString &nome_file)
{
    if (!Esporta_cartella_statistica(*this, Righe_esecuzione(), piano, nome_file))
        return;
    // Past the file name the grid comes back whole, on its first row.
    Griglia_da_capo();
}

void Statistica_base::Griglia_da_capo()
{
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
    Dopo_ripristino();
}

void Statistica_base::Dopo_ripristino()
{
    if (!m_griglia)
        return;
    Griglia().Espandi();
    ui::DataGrid *g = Griglia().griglia();
    // An empty model has no index 0, 0 to make current.
    if (g->model() && g->model()->rowCount() > 0)
        g->setCurrentIndex(g->model()->index(0, 0));
    g->setFocus();
}

QStringList Statistica_base::Titoli_livelli() const
{
    QStringList t;
    // The first box is listed even when its level is off; the others need an active level.
    for (int i = 0; i < 4; ++i)
        if (CB_RAG[size_t(i)] && (i == 0 || Livelli[size_t(i)] != Livello::Disattivato))
            t << CB_RAG[size_t(i)]->currentText();
    return t;
}

bool Statistica_base::Controlla_selezioni()
{
    // Both dates present, then the levels, then the dates' year and order.
    Esito_periodo periodo;
    const bool date = ME_DATAINI && ME_DATAFIN;
    const auto rifiuta_periodo = [this, &periodo] {
        Mostra_messaggio(periodo.messaggio);
        (periodo.campo == 0 ? ME_DATAINI : ME_DATAFIN)->setFocus();
        return false;
    };
    if (date) {
        // The outcome is kept and used twice. A missing date is refused at once, while a wrong
        // year or order waits until the levels have passed: with 01.05.2024 to 30.04.2024 and
        // unsuitable levels, the message about the levels comes first.
        periodo = Controlla_periodo({ME_DATAINI->date(), ME_DATAFIN->date()});
        if (!periodo.ok() && (!ME_DATAINI->date().isValid() || !ME_DATAFIN->date().isValid()))
            return rifiuta_periodo();
    }
    // No year ticked: the first one, before the level checks.
    if (Anni) {
        const std::array<bool, 6> s = Anni->Spunte();
        if (std::none_of(s.begin(), s.end(), [](bool b) { return b; }))
            Anni->caselle[0]->setChecked(true);
    }
    if (CB_RAG[0]) {
        for (int i = 0; i < 4; ++i)
            Livelli[size_t(i)] = m_voci.Tipo(i, CB_RAG[size_t(i)]->currentIndex());
        const Esito_livelli e = Controlla_livelli(Livelli, m_regole);
        if (!e.ok()) {
            Mostra_messaggio(e.messaggio);
            CB_RAG[0]->setFocus();
            return false;
        }
        // Qualified because the member of the same name hides the function.
        Numero_livelli = vorn::Numero_livelli(Livelli);
    }
    if (date && !periodo.ok())
        return rifiuta_periodo();
    if (date) {
        Data_iniziale = ME_DATAINI->date();
        Data_finale = ME_DATAFIN->date();
        // Both dates share one year by now. It is set before the year boxes are read, because Anni
        // counts down from it.
        Anno_elaborazione = Data_finale.year();
        // Reset before the question, which a whole year does not ask: a Yes from an earlier run
        // would otherwise carry over.
        Stesso_periodo = false;
        if (Anni)
            Anni_scelti = Anni->Anni(Anno_elaborazione);
        if (Periodo_parziale({Data_iniziale, Data_finale}))
            Stesso_periodo = Chiedi_conferma(Domanda_stesso_periodo(), Titolo_stesso_periodo(),
                                             ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) == Si;
    }
    return true;
}

// Ten columns make a row of 10 * 32 + 200 = 520 bytes. With 100,000,000 bytes free, half of that
// holds 96,153 rows, below a tetto of 500,000, so 96,153 is the limit. When the free memory is
// unknown, tetto alone decides.
int64_t Righe_massime_statistica(int colonne, int64_t memoria_libera, int tetto)
{
    // A held row: its packed values (16 bytes each, and their text) and the
    // grid's node and group entries; half the free memory for the result.
    const int64_t riga = int64_t(std::max(colonne, 1)) * 32 + 200;
    const int64_t memoria = memoria_libera > 0 ? memoria_libera / 2 / riga : int64_t(tetto);
    // At least one row is allowed, however little memory is free.
    return std::max<int64_t>(1, std::min<int64_t>(tetto, memoria));
}

int64_t Memoria_libera()
{
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // Reads until readLine returns nothing, because files under /proc report a size of 0. A blank
    // line still holds its line feed and does not end the loop.
    for (QByteArray l = f.readLine(); !l.isEmpty(); l = f.readLine())
        if (l.startsWith("MemAvailable:"))
            return l.mid(13).trimmed().split(' ').value(0).toLongLong() * 1024;
    // Zero means unknown to Righe_massime_statistica, not a full memory.
    return 0;
}

int64_t Statistica_base::Righe_massime() const
{
    // Without a grid 16 columns are assumed, which makes 712 bytes a row.
    const int colonne = m_griglia ? m_griglia->griglia()->gridModel()->columnCount() : 16;
    return Righe_massime_statistica(colonne, Memoria_libera(), m_conf.righe_massime);
}

bool Statistica_base::Interroga()
{
    std::vector<Passo_statistica> passi;
    // Asked first, so a refusal returns before this method has touched the grid, the rows or the
    // connection.
    if (!Catena(passi))
        return false;
    if (m_griglia)
        m_griglia->Svuota();
    SqlRowSet &righe = Righe_esecuzione();
    righe.clear();
    // Closing drops the temporary tables of the previous run, so the new chain can create the same
    // names again. The connection is prepared while closed and opened further down, just before
    // the chain runs.
    m_sql->disconnect();
    Prepara_connessione_archivi(*m_sql);
    // Every step reads into the rows (the last one's stay); a failure says
    // what failed: a table held elsewhere by the lock text, anything else by
    // the step's number and the engine's words.
    // The intermediates stay in their tables; only the last statement's
    // rows are read, packed, up to the most the grid takes.
    Catena_sql k(*m_sql);
    k.Mostra_istruzione(m_conf.errore_istruzione);
    // Position decides the role: of three steps, the first two are intermediate and the third
    // gives the result. The last step must therefore be a real statement; if it were status text
    // alone, no step would be registered as the result.
    for (size_t i = 0; i < passi.size(); ++i) {
        const Passo_statistica &p = passi[i];
        if (p.solo_stato)
            k.Stato(p.stato);
        else if (i + 1 < passi.size())
            k.Passo(p.stato, Testo_errore_passo(p.fase, p.etichetta), p.righe, p.valori);
        else
            k.Risultato(p.stato, Testo_errore_passo(p.fase, p.etichetta), p.righe, p.valori);
        if (!p.tipi.empty())
            k.Tipi(p.tipi);
    }
    // The row limit and the packed storage are both set before the chain runs, so they apply while
    // the result is being read.
    m_sql->setRowLimit(Righe_massime());
    righe.setCompact(true);
    // No return stands between here and setEnabled(true), so the form is usable again whatever the
    // outcome, and the messages appear after that.
    setEnabled(false);
    // Starts as a failure: when the connection cannot be opened, Esegui is not called and this
    // value stands.
    Catena_sql::Esito esito = Catena_sql::Esito::Errore;
    bool troppe = false;
    QString errore;
    {
        // The callbacks hold op and interrotto by reference, so the chain has to finish inside
        // this block.
        Operazione_lunga op(Barra(), windowTitle().trimmed());
        bool interrotto = false;
        k.Su_stato([this, &op, &interrotto](const QString &s) {
            op.mostra(s, 0);
            op.mostra(QString(), 1);
            if (m_barra_query)
                m_barra_query->setValue(0);
            interrotto = interrotto || op.abbandonato();
        });
        // Esc (confirmed) stops the running statement, or the chain between two.
        k.Su_avanzamento([this, &op, &interrotto](int percento) {
            if (m_barra_query)
                m_barra_query->setValue(std::clamp(percento, 0, 100));
            // The flag is tested first, so after a confirmed Esc the user is not asked again and
            // the statement is interrupted once.
            if (!interrotto && op.abbandonato()) {
                interrotto = true;
                m_sql->interrupt();
            }
        });
        // Remembers the answer as it returns it, so that the test after the run sees an
        // interruption confirmed between two statements.
        k.Su_interruzione([&op, &interrotto] { return interrotto || (interrotto = op.abbandonato()); });
        if (!m_sql->connect())
            errore = Testo_errore_sql(*m_sql, Testo_errore_passo(0));
        else
            esito = k.Esegui(righe);
        // A statement stopped midway may come back as an error. Setting the outcome before the
        // test for too many rows makes the interruption the message shown.
        if (interrotto)
            esito = Catena_sql::Esito::Abbandonato;
        troppe = esito == Catena_sql::Esito::Errore && m_sql->lastErrorKind() == SqlConnection::ErrorKind::TooLarge;
        op.mostra(QString(), 0);
        op.mostra(QString(), 1);
    }
    if (m_barra_query)
        m_barra_query->setValue(0);
    setEnabled(true);
    if (esito == Catena_sql::Esito::Abbandonato) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nElaborazione interrotta."));
        return false;
    }
    if (troppe) {
        righe.clear();
        // The count is capped because the message takes an int, while the result may hold more
        // rows than that.
        Mostra_messaggio(Testo_troppe_righe(int(std::min<int64_t>(m_sql->resultRows(), INT_MAX))));
        return false;
    }
    if (esito != Catena_sql::Esito::Fatto) {
        // A form that reports every failure as tables held elsewhere: the
        // engine's words go to the log.
        if (m_conf.errore_esclusivo)
            Errore_statistica(k.Passo_fallito() + 1, errore.isEmpty() ? k.Messaggio() : errore);
        else
            Mostra_messaggio(errore.isEmpty() ? k.Messaggio() : errore);
        return false;
    }
    return Righe_catena(Catena_sql::Esito::Fatto, {}, righe, Impostazioni_stampa().vuoto);
}

void Statistica_base::Carica_griglia()
{
    if (!m_griglia)
        return;
    // The rows are loaded before the hook, so Dopo_caricamento finds the grid's content in place.
    m_griglia->Carica(Righe_esecuzione(), Titoli_livelli());
    Dopo_caricamento();
}

// The texts, values and types are moved out of fasi, so the caller must not use the phases for a
// second run. Warnings are shown but do not stop the run: the result is true in all cases.
bool Statistica_base::Passi_fatturati(std::vector<Fase_fatturati> &fasi, const QString &avvisi,
                                      std::vector<Passo_statistica> &passi, bool tipi)
{
    if (!avvisi.isEmpty())
        Mostra_messaggio(avvisi);
    for (Fase_fatturati &f : fasi)
        passi.push_back({f.stato, std::move(f.righe), std::move(f.valori),
                         tipi ? std::move(f.tipi) : std::vector<SqlColumnHint>{}, f.fase, f.etichetta, f.solo_stato});
    return true;
}

QString Statistica_base::Intestazione_livelli() const
{
    QStringList titoli;
    // Reads the leading boxes by count, so the levels chosen must have no gap before them. Two
    // levels named Cliente and Zona give "per Cliente + Zona".
    for (int i = 0; i < Numero_livelli; ++i)
        titoli << CB_RAG[size_t(i)]->currentText();
    return QStringLiteral("per ") + titoli.join(QStringLiteral(" + "));
}

void Statistica_base::Etichette_periodo_anni(std::vector<std::pair<QString, QString>> &etichette) const
{
    const QString dal = Data_iniziale.toString(QStringLiteral("dd.MM.yyyy")),
                  al = Data_finale.toString(QStringLiteral("dd.MM.yyyy"));
    // A window from March to June 2024 reads "Periodo 2024 - dal 01.03.2024 al 30.06.2024".
    etichette.emplace_back(QStringLiteral("LBS_PERIODO"),
                           QStringLiteral("Periodo %1 - dal %2 al %3").arg(Anno_elaborazione).arg(dal, al));
    etichette.emplace_back(QStringLiteral("LBS_PERIODOPRE"),
                           Stesso_periodo ? QStringLiteral("Anni precedenti : stesso periodo")
                                          : QStringLiteral("Anni precedenti : periodo completo"));
    etichette.emplace_back(QStringLiteral("LBS_DATAELAB"), ME_DATAELAB->text());
}

std::unique_ptr<report::Pipeline> Statistica_base::Pipeline_contratto(const Contratto_stampa_statistica &c)
{
    // Rewound first, because an earlier reading may have left the rows elsewhere and the print
    // would start from there.
    Righe_esecuzione().first();
    return Pipeline_stampa_statistica(QStringLiteral("PP_STAMPA"), Righe_esecuzione(), c);
}

} // namespace vorn
