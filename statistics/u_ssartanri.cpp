/*
 * Asks for the criteria of an article reorder analysis, runs it over the chosen year and the two
 * before it, and leaves the rows for the list and the print. Controlli turns the fields into one
 * selection, kept only if every check passes, and Interroga reads that selection, finds the tables
 * of each year and runs the SQL chain. Interroga therefore needs a successful Controlli first. The
 * connection stays open after a successful run and is closed by the next reset or run, since the
 * temporary tables live on it.
 */
#include "statistics/u_ssartanri.h"

#include "reports/lista_selezione.h"
#include "reports/selezione_articoli.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/sql/catena_sql.h"
#include "lib/statistiche/anni_precedenti.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/message_flags.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace vorn {

TFM_SSARTANRI *FM_SSARTANRI = nullptr;

namespace {

// The page owns the field. Six characters are enough for "100,00".
ui::AlignEdit *percentuale(QWidget *pagina, const char *nome)
{
    auto *e = new ui::AlignEdit(pagina, QString::fromLatin1(nome));
    e->setMaxLength(6);
    return e;
}

// The number after each heading is the index of the band in the constructor's list, from 0 for
// ARTICOLO to 5 for the order lines by quantity. Bands 2, 3 and 4 share the heading DATI, so only
// the index tells them apart; a band added or moved there must be followed here.
std::vector<ui::GridColumn> colonne()
{
    const QString g = QStringLiteral("DBG_LIS");
    const QString q = QStringLiteral("@ZE 9.999.999,99");
    return {Colonna_lista(g, "CODICE", QStringLiteral("Codice"), 0, 'C', 120),
            Colonna_lista(g, "DESC", QStringLiteral("Descrizione"), 0, 'C', 240),
            Colonna_lista(g, "DESCFOR", QStringLiteral("Fornitore"), 0, 'C', 180),
            Colonna_lista(g, "GIACENZA", QStringLiteral("Giacenza"), 1, 'N', 80, q),
            Colonna_lista(g, "ORDINATO", QStringLiteral("Ordinato"), 1, 'N', 80, q),
            Colonna_lista(g, "LOTTO_ECON", QStringLiteral("In arrivo"), 1, 'N', 80, q),
            Colonna_lista(g, "IMPEGNATO", QStringLiteral("Impegnato"), 1, 'N', 80, q),
            Colonna_lista(g, "URGENZE", QStringLiteral("Urgenze"), 1, 'N', 80, q),
            Colonna_lista(g, "TOTORD", QStringLiteral("Ordinato"), 2, 'N', 80, q),
            Colonna_lista(g, "PERRIO", QStringLiteral("Riordino"), 2, 'N', 80, q),
            Colonna_lista(g, "TOTORD1", QStringLiteral("Ordinato"), 3, 'N', 80, q),
            Colonna_lista(g, "PERRIO1", QStringLiteral("Riordino"), 3, 'N', 80, q),
            Colonna_lista(g, "SCARTO", QStringLiteral("% Resi"), 3, 'N', 60, q),
            Colonna_lista(g, "SCARTODIF1", QStringLiteral("Difetto 1"), 3, 'N', 60, q),
            Colonna_lista(g, "SCARTODIF2", QStringLiteral("Difetto 2"), 3, 'N', 60, q),
            Colonna_lista(g, "TOTORD2", QStringLiteral("Ordinato"), 4, 'N', 80, q),
            Colonna_lista(g, "PERRIO2", QStringLiteral("Riordino"), 4, 'N', 80, q),
            Colonna_lista(g, "ORD6", QStringLiteral("6"), 5, 'N', 40),
            Colonna_lista(g, "ORD12", QStringLiteral("12"), 5, 'N', 40),
            Colonna_lista(g, "ORD24", QStringLiteral("24"), 5, 'N', 40),
            Colonna_lista(g, "ORD50", QStringLiteral("50"), 5, 'N', 40),
            Colonna_lista(g, "ORD100", QStringLiteral("100"), 5, 'N', 40),
            Colonna_lista(g, "ORD200", QStringLiteral("200"), 5, 'N', 40)};
}

// The text says that the year is left out, so it suits only tables the run can do without.
QString testoFileMancante(const char *file, int anno, const QString &area)
{
    return QStringLiteral("ATTENZIONE !\n\nIl file ") + QLatin1String(file) + QStringLiteral(" riferito all'anno ") +
           QString::number(anno) + QStringLiteral(" è inesistente in\narea \" ") + area +
           QStringLiteral(" \"\n\nI dati dell'anno ") + QString::number(anno) +
           QStringLiteral(" non verranno considerati.");
}

} // namespace

// The tables are only created here; formShow opens them. The order of the calls to Riga is the
// order of the rows on the page.
TFM_SSARTANRI::TFM_SSARTANRI(QWidget *owner)
    : Lista_stampa(owner,
                   {.nome = QStringLiteral("FM_SSARTANRI"),
                    .titolo = QStringLiteral(" Articoli - Analisi Riordino"),
                    .esegui = QStringLiteral(" F10 - Conferma")},
                   {.modello = QStringLiteral("Articoli - Analisi riordino.rtm"),
                    .personale = true,
                    .griglia = true,
                    .vuoto = QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate"),
                    .titolo_excel = QStringLiteral("ANALISI RIORDINO ARTICOLI"),
                    .margini = true}),
      m_catalogo(std::make_unique<Tabella>(QStringLiteral("TABM2"))),
      m_articoli(std::make_unique<Tabella>(QStringLiteral("ARTICOLI"))),
      m_fornitori(std::make_unique<Tabella>(QStringLiteral("FORNITOR"))),
      m_cause(std::make_unique<Tabella>(QStringLiteral("RESICAU"))), m_sql(std::make_unique<SqlConnection>())
{
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la lista"));
    // The panel works on this form's own article and supplier tables, and adds its rows through
    // the callback, so they come before the ones below.
    Pannello = std::make_unique<Selezione_articoli>(
        dxTS_DATI, *m_articoli, *m_fornitori, Selezione_articoli::Impostazioni{.mezzi = false, .ordini = 2},
        [this](const QString &titolo, std::initializer_list<QWidget *> controlli) { Riga(titolo, controlli); });
    ED_TIPOCAU1 = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_TIPOCAU1"), 5);
    LB_D_TIPOCAU1 = Descrizione("LB_D_TIPOCAU1");
    Riga(QStringLiteral("Causa difetto 1"), {ED_TIPOCAU1, LB_D_TIPOCAU1});
    ED_TIPOCAU2 = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_TIPOCAU2"), 5);
    LB_D_TIPOCAU2 = Descrizione("LB_D_TIPOCAU2");
    Riga(QStringLiteral("Causa difetto 2"), {ED_TIPOCAU2, LB_D_TIPOCAU2});
    ME_DATAINI = Data("ME_DATAINI");
    ME_DATAFIN = Data("ME_DATAFIN");
    Riga(QStringLiteral("Data iniziale / finale corrente"), {ME_DATAINI, ME_DATAFIN});
    ME_DATAINIPRE = Data("ME_DATAINIPRE");
    ME_DATAFINPRE = Data("ME_DATAFINPRE");
    Riga(QStringLiteral("Data iniziale / finale precedente"), {ME_DATAINIPRE, ME_DATAFINPRE});
    AE_PERORD = percentuale(dxTS_DATI, "AE_PERORD");
    Riga(QStringLiteral("% Impegnato x ordini"), {AE_PERORD});
    AE_PERURG = percentuale(dxTS_DATI, "AE_PERURG");
    Riga(QStringLiteral("% Impegnato x urgenze"), {AE_PERURG});
    AE_PERRIO = percentuale(dxTS_DATI, "AE_PERRIO");
    AE_PERRIO1 = percentuale(dxTS_DATI, "AE_PERRIO1");
    AE_PERRIO2 = percentuale(dxTS_DATI, "AE_PERRIO2");
    // Left blank here: Azzera_variabili writes the three years into them.
    LB_PERRIO = new QLabel(dxTS_DATI);
    LB_PERRIO1 = new QLabel(dxTS_DATI);
    LB_PERRIO2 = new QLabel(dxTS_DATI);
    Riga(QStringLiteral("% Riordino"), {LB_PERRIO, AE_PERRIO, LB_PERRIO1, AE_PERRIO1, LB_PERRIO2, AE_PERRIO2});
    ME_DATAIMP = Data("ME_DATAIMP");
    Riga(QStringLiteral("Data inizio impegnato"), {ME_DATAIMP, Image4});
    std::vector<ui::GridBand> bande{{QStringLiteral("ARTICOLO")}, {QStringLiteral("SITUAZIONE")},
                                    {QStringLiteral("DATI")},     {QStringLiteral("DATI")},
                                    {QStringLiteral("DATI")},     {QStringLiteral("RIGHE ORDINE PER QUANTITA'")}};
    QVBoxLayout *pagina = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    auto lista = std::make_unique<Lista_selezione>(pagina->parentWidget(), QStringLiteral("DBG_LIS"), colonne(),
                                                   std::move(bande));
    // The grid is placed on the page before the list is handed over, because after the move the
    // local pointer is empty.
    pagina->addWidget(lista->griglia);
    Imposta_griglia(std::move(lista), pagina->parentWidget());
    resize(1000, 640);
}

// Defined here, where the types held by the unique_ptr members are complete.
TFM_SSARTANRI::~TFM_SSARTANRI() = default;

bool TFM_SSARTANRI::formShow()
{
    // Company, articles and suppliers are required: without them the form does not open.
    if (!Apri_archivi(false, {&Ditta(), m_articoli.get(), m_fornitori.get()}, {}, *m_catalogo, true))
        return false;
    // The return causes are looked up only when the table is there.
    Apri_archivi(false, {m_cause.get()}, {}, *m_catalogo, false);
    // After the opening, because the working year is read from the company's table.
    Azzera_variabili();
    return true;
}

QWidget *TFM_SSARTANRI::Primo_campo() const
{
    return Pannello->CB_TIPOORD;
}

void TFM_SSARTANRI::Azzera_variabili()
{
    m_sql->disconnect(); // the run's "#" tables go with it
    Lista_stampa::Azzera_variabili();
    // With the archives closed there is no working year to propose, so the fields stay as the base
    // class left them.
    if (!m_articoli->IsOpen())
        return;
    // The dates propose the whole working year. With 2024 the period is 1 January to 31 December
    // 2024, and the labels read 2024, 2023 and 2022.
    const int y0 = Anno_lavoro_ditta(Ditta());
    ME_DATAINI->setDate(QDate(y0, 1, 1));
    ME_DATAFIN->setDate(QDate(y0, 12, 31));
    LB_PERRIO->setText(QString::number(y0));
    LB_PERRIO1->setText(QString::number(y0 - 1));
    LB_PERRIO2->setText(QString::number(y0 - 2));
    // Drops the last accepted selection, so that it does not outlive the fields it came from.
    m_sel = {};
    Pannello->Azzera();
    Pannello->CB_TIPOORD->setFocus();
}

// Shows the description of a return cause. The old one is cleared first, so an empty code leaves
// none. If the causes table is not open, the typed code is kept without a check.
void TFM_SSARTANRI::Causa(ui::CodeEdit *e, ui::DescLabel *l)
{
    const QString codice = e->text().trimmed().toUpper();
    l->clear();
    if (codice.isEmpty() || !m_cause->IsOpen())
        return;
    m_cause->SetOrder(1);
    // The key is padded to its five characters: "AB" is searched as "AB" and three spaces.
    if (m_cause->Seek(codice.leftJustified(5, QLatin1Char(' '))))
        l->setText(m_cause->GetTrimString("CAUSA"));
    else
        e->clear(); // an unknown cause is none
}

void TFM_SSARTANRI::Uscita_campo(QWidget *w, bool cambiato)
{
    // The panel deals with its own fields first; the causes are looked up only for fields it does
    // not claim, and only when their text has changed.
    if (Pannello->Uscita(w, cambiato))
        return;
    if (w == ED_TIPOCAU1 && cambiato)
        Causa(ED_TIPOCAU1, LB_D_TIPOCAU1);
    else if (w == ED_TIPOCAU2 && cambiato)
        Causa(ED_TIPOCAU2, LB_D_TIPOCAU2);
}

bool TFM_SSARTANRI::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // Enter on the last field goes back to the code order.
    if (w == ME_DATAIMP && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        Pannello->CB_TIPOORD->setFocus();
        return true;
    }
    return Lista_stampa::inputKeyDown(w, e);
}

// Collects everything in a local selection and stores it at the end, so a refused field leaves
// m_sel as it was. Each refusal shows its message and puts the focus on the field to correct.
bool TFM_SSARTANRI::Controlli()
{
    const auto rifiuta = [](QWidget *campo, const QString &testo) {
        Mostra_messaggio(testo);
        campo->setFocus();
        return false;
    };
    if (!Controllo_data(ME_DATAINI->text(), false, false))
        return rifiuta(ME_DATAINI, QStringLiteral("ATTENZIONE !\n\nSelezionare la data iniziale corrente."));
    if (!Controllo_data(ME_DATAFIN->text(), false, false))
        return rifiuta(ME_DATAFIN, QStringLiteral("ATTENZIONE !\n\nSelezionare la data finale corrente."));
    // The previous period is optional but whole: both dates or neither. One date alone is refused.
    const bool ini_pre = Controllo_data(ME_DATAINIPRE->text(), false, false),
               fin_pre = Controllo_data(ME_DATAFINPRE->text(), false, false);
    if (ini_pre != fin_pre)
        return rifiuta(ME_DATAINIPRE, QStringLiteral("ATTENZIONE !\n\nSe si decide di selezionare un periodo "
                                                     "precedente bisogna\nspecificare entrambe le date"));
    Selezione_riordino s;
    s.articoli = Pannello->Valori();
    s.causa1 = ED_TIPOCAU1->text().trimmed();
    s.causa2 = ED_TIPOCAU2->text().trimmed();
    s.inizio = ME_DATAINI->date();
    s.fine = ME_DATAFIN->date();
    // Without a previous period its dates stay unset in the selection.
    if (ini_pre) {
        s.inizio_pre = ME_DATAINIPRE->date();
        s.fine_pre = ME_DATAFINPRE->date();
    }
    if (Controllo_data(ME_DATAIMP->text(), false, false))
        s.data_impegnato = ME_DATAIMP->date();
    s.per_ordini = Stringa_in_numero(AE_PERORD->text());
    s.per_urgenze = Stringa_in_numero(AE_PERURG->text());
    // From the current year backwards, the same order as the labels beside the fields.
    s.per_riordino = {Stringa_in_numero(AE_PERRIO->text()), Stringa_in_numero(AE_PERRIO1->text()),
                      Stringa_in_numero(AE_PERRIO2->text())};
    // Gives the error text, or an empty one when the period is good. The years are compared first,
    // so 1 December 2023 to 31 January 2024 is refused for the different years, even though the
    // dates are in order.
    const auto finestra = [&](const QDate &da, const QDate &a, const char *quale) {
        const QString testa =
            QStringLiteral("ATTENZIONE !\n\nSelezione date ") + QLatin1String(quale) + QStringLiteral(" errata.\n\n");
        if (da.year() != a.year())
            return testa + QStringLiteral("Impossibile selezionare date in anni diversi.");
        if (da > a)
            return testa + QStringLiteral("Impossibile selezionare la data iniziale maggiore della data finale.");
        return QString();
    };
    if (const QString m = finestra(s.inizio, s.fine, "correnti"); !m.isEmpty())
        return rifiuta(ME_DATAINI, m);
    if (ini_pre) {
        if (const QString m = finestra(s.inizio_pre, s.fine_pre, "precedenti"); !m.isEmpty())
            return rifiuta(ME_DATAINIPRE, m);
        // Both periods lie within one year by now, so the final dates are enough to compare: 2024
        // goes only with 2023.
        const int y = s.fine.year(), p = s.fine_pre.year();
        if (p != y - 1)
            return rifiuta(ME_DATAINIPRE, QStringLiteral("ATTENZIONE !\n\nAnno Corrente selezionato : ") +
                                              QString::number(y) + QStringLiteral("\nAnno Precedente selezionato : ") +
                                              QString::number(p) +
                                              QStringLiteral("\n\nGli anni delle date finali corrente/precedente "
                                                             "devono essere consecutivi."));
    } else if (!(s.inizio.day() == 1 && s.inizio.month() == 1 && s.fine.day() == 31 && s.fine.month() == 12)) {
        // Asked only when no previous period is given and the current one is not the full year
        // from 1 January to 31 December. No is the default button.
        s.stesso_periodo =
            Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nPer l'esercizio corrente è stato selezionato un periodo "
                                           "di date.\n\nPer gli esercizi precedenti si vuole considerare lo stesso "
                                           "periodo ?"),
                            QStringLiteral(" Selezione "),
                            ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) == Si;
    }
    m_sel = std::move(s);
    return true;
}

bool TFM_SSARTANRI::Interroga()
{
    // The year of the selected period, which need not be the working year; the other two are
    // counted back from it.
    const int y = m_sel.fine.year();
    Anni_precedenti anni;
    anni.Carica({.anno = y,
                 .anni = {y, y - 1, y - 2},
                 .tabelle = {QStringLiteral("ARTICOLI"), QStringLiteral("FORNITOR"), QStringLiteral("ORDMOVC"),
                             QStringLiteral("RESIMOV"), QStringLiteral("FATMOV")}});
    Tabelle_riordino t;
    for (const Anno_area &a : anni.Anni()) {
        // The distance from the current year is the index into the orders: for 2024, the area of
        // 2022 gives 2. It stays between 0 and 2 because only these three years were asked for.
        const int k = y - a.anno;
        if (a.corrente) {
            t.articoli = a.Sql(QStringLiteral("ARTICOLI"));
            t.fornitori = a.Sql(QStringLiteral("FORNITOR"));
        }
        t.ordini[size_t(k)] = a.Sql(QStringLiteral("ORDMOVC"));
        // Returns and invoices are taken from the previous year alone.
        if (k == 1) {
            t.resi = a.Sql(QStringLiteral("RESIMOV"));
            t.fatture = a.Sql(QStringLiteral("FATMOV"));
        }
    }
    // Returns and invoices share one message, so it is shown once even when both tables are
    // missing.
    bool resi_mancanti = false;
    for (const Tabella_mancante &m : anni.Mancanti()) {
        // No notice here for the current year's tables, nor for articles and suppliers, which are
        // read from the current year only.
        if (m.anno == y || m.tabella == u"ARTICOLI" || m.tabella == u"FORNITOR")
            continue;
        if (m.tabella == u"ORDMOVC")
            Mostra_messaggio(testoFileMancante("Ordini", m.anno, m.cartella));
        else if (m.anno == y - 1 && !resi_mancanti) {
            resi_mancanti = true;
            Mostra_messaggio(testoFileMancante("Resi o Fatture", m.anno, m.cartella));
        }
    }
    // The returns are used only together with the invoices. If either is missing the returns are
    // cleared, which leaves that part without a source.
    if (t.resi.isEmpty() || t.fatture.isEmpty())
        t.resi.clear();
    SqlRowSet &righe = Righe_esecuzione();
    righe.clear();
    // Closing the connection drops the temporary tables of an earlier run before the new one
    // starts.
    m_sql->disconnect();
    m_sql->setConnectPath(Sessione_corrente().Area_comune_2.toStdString());
    Prepara_connessione_archivi(*m_sql);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Catena_sql k(*m_sql);
    // Shows the running step. Events are processed so that the window repaints, but user input is
    // held back, so a key or a click cannot start something else in the middle of the run.
    k.Su_stato([this](const QString &s) {
        if (SB_INFO->panelCount() > 0)
            SB_INFO->setPanelText(0, s);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    k.Su_avanzamento([](int) { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    // Prepares the steps from the selection and the tables found; nothing is run until Esegui,
    // once the connection is open.
    Catena_riordino(k, m_sel, t);
    const bool connesso = m_sql->connect();
    // Without a connection the chain is not run, and the message below comes from the connection
    // instead of the chain.
    const Catena_sql::Esito e = connesso ? k.Esegui(righe) : Catena_sql::Esito::Errore;
    // Restored before any message, so that the wait cursor does not stay over the dialog.
    QApplication::restoreOverrideCursor();
    if (SB_INFO->panelCount() > 0)
        SB_INFO->setPanelText(0, QString());
    if (e != Catena_sql::Esito::Fatto) {
        Mostra_messaggio(connesso ? k.Messaggio() : m_sql->lastError());
        return false;
    }
    // A run without rows counts as a failure for the caller, with the form's own text for empty
    // results.
    if (righe.recordCount() == 0) {
        Mostra_messaggio(Impostazioni_stampa().vuoto);
        return false;
    }
    // Back to the first row, so that whoever reads the rows next starts from the top.
    righe.first();
    return true;
}

} // namespace vorn
