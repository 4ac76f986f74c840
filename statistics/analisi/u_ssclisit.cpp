/*
 * Reports what a range of customers owes or is about to owe: open orders, deposits, delivery
 * notes, invoices and accounting balance. formShow opens the archives, including last year's when
 * they can be found, and records in two flags what is available. Esegui then loads the report
 * template and hands over to the base class, whose run reaches Elabora: it turns the fields into a
 * request, has the work table filled and reads it back with SQL. The detailed list goes on to the
 * report through Pipeline_righe, while the summary stops in a grid from which it can be printed or
 * exported.
 */
#include "statistics/analisi/u_ssclisit.h"

#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_partner.h"
#include "statistics/comune/colonne_analisi.h"

#include "lib/anagrafiche/saldi_conti.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/intervallo_conti.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/statistiche/fatturati/situazione_clienti.h"
#include "lib/statistiche/piattaforma/anni_precedenti.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace vorn {

TFM_SSCLISIT *FM_SSCLISIT = nullptr;

namespace form_clisit {

// Esegui looks for these names in the templates folder, and the detailed one is also the model the
// form starts with.
const QString kDettagliata = QStringLiteral("Clienti - Situazione.RTM");
const QString kRiepilogo = QStringLiteral("Clienti - Situazione Riepilogo.RTM");

// Runs before the base constructor, so it can use nothing of the form. The archive names cover
// every one that formShow and Elabora ask for through Archivio; an archive newly used there has to
// be added here. The first table in lavoro is the one Elabora fills and queries.
Configurazione_analisi Configurazione_clisit()
{
    Configurazione_analisi c;
    c.form = {.nome = QStringLiteral("FM_SSCLISIT"),
              .titolo = QStringLiteral(" Clienti - Situazione "),
              .esegui = QStringLiteral(" F10 - Conferma"),
              .pannelli = true,
              .data_elaborazione = false,
              .una_pagina = true};
    c.lista.modello = kDettagliata;
    c.lista.personale = true;
    c.lista.margini = false;
    c.archivi = {QStringLiteral("AREEDIT"), QStringLiteral("BOLLE"),    QStringLiteral("CAUSAMAG"),
                 QStringLiteral("CLIENTI"), QStringLiteral("CLSTOFAT"), QStringLiteral("FATTURE"),
                 QStringLiteral("ORDACCC"), QStringLiteral("ORDCLI"),   QStringLiteral("ORDMOVC"),
                 QStringLiteral("PIACON"),  QStringLiteral("TAB_IVA"),  QStringLiteral("TOTFAT")};
    c.lavoro = Tabelle_situazione_clienti();
    return c;
}

// The summary of every customer: eight amounts and the forecast total.
const char *const kRiepilogo_sql =
    "SELECT MMCC,SSSS,RAG_SOC,DE_AGG1,DE_AGG2,SALDOCLI, SUM(IIF(TIPO='1',RESIDUO,0)) AS IMPORD, "
    "SUM(IIF(TIPO='1',IMPACCDAC,0)) AS IMPACD, SUM(IIF(TIPO='1',IMPDACC,0)) AS IMPACS, "
    "SUM(IIF(TIPO='1',RESIDUO-IMPACCDAC-IMPDACC,0)) AS IMPORDNET, SUM(IIF(TIPO='2',RESIDUO,0)) AS IMPDDT, "
    "SUM(IIF(TIPO='2',RESIDUOFAT,0)) AS IMPFAT, SUM(IIF(TIPO='1',RESIDUO,0)-IIF(TIPO='1',IMPACCDAC,0)-"
    "IIF(TIPO='1',IMPDACC,0)+IIF(TIPO='2',RESIDUO,0)+IIF(TIPO='2',RESIDUOFAT,0))+MAX(SALDOCLI) AS IMPTOT";

// Builds one money column with its total in the footer. The footer weight is set after
// Piede_somma, so nothing that helper does to the column can override it.
ui::GridColumn Importo(const QString &g, const char *campo, const char *titolo, int banda, int larghezza)
{
    ui::GridColumn c = Colonna_larga(
        Colonna_lista(g, campo, QString::fromUtf8(titolo), banda, 'N', larghezza, QStringLiteral("@ZE 999.999.999,99")),
        QStringLiteral("-999.999.999,99"));
    Piede_somma(c);
    c.footerBold = false;
    return c;
}

} // namespace form_clisit

// Fields are created in the order they are to be tabbed through, first the customer panel and then
// the options, all on the data page. The result grid gets a page of its own.
TFM_SSCLISIT::TFM_SSCLISIT(QWidget *owner) : Analisi_base(owner, form_clisit::Configurazione_clisit())
{
    using namespace form_clisit;
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la lista"));
    Aspetto_partner aspetto;
    aspetto.spegni_altro_modo = true;
    aspetto.annullo_riscrive = true;
    // The panel lays out its fields through this form's Riga, Numero and Descrizione, so they fall
    // into the same sequence of rows as the fields added below. Those callbacks hold this, so the
    // panel must not outlive the form; the destructor deletes it.
    Clienti =
        new Selezione_partner(dxTS_DATI, this, true, {},
                              {.riga = [this](const QString &t, std::initializer_list<QWidget *> c) { Riga(t, c); },
                               .numero = [this](const char *n, int cifre) { return Numero(n, cifre); },
                               .descrizione = [this](const char *n) { return Descrizione(n); }},
                              Image4, aspetto);
    // The date after the customer range, in tab order.
    ME_DATAELAB = Data("ME_DATAELAB");
    Riga(QStringLiteral("Data elaborazione"), {ME_DATAELAB});
    CB_TIPOLISTA = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_TIPOLISTA"));
    // The position of the items carries meaning: Riepilogo() tests for index 1. Elabora likewise
    // reads the two combos below by index, so items cannot be reordered or inserted without
    // changing those tests.
    CB_TIPOLISTA->addItems({QStringLiteral("dettagliata"), QStringLiteral("riepilogativa")});
    Riga(QStringLiteral("Tipo lista"), {CB_TIPOLISTA});
    QObject::connect(CB_TIPOLISTA, &QComboBox::currentIndexChanged, this, [this](int) { CB_TIPOLISTAChange(); });
    // This label and LB_DDT stay without text until Azzera_variabili writes them, because their
    // wording contains the year before the working one.
    LB_SALDO = new QLabel(dxTS_DATI);
    LB_SALDO->setObjectName(QStringLiteral("LB_SALDO"));
    CB_SALDO = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_SALDO"));
    CB_SALDO->addItems({QStringLiteral("No"), QStringLiteral("Si")});
    Riga(QString(), {LB_SALDO, CB_SALDO});
    LB_DDT = new QLabel(dxTS_DATI);
    LB_DDT->setObjectName(QStringLiteral("LB_DDT"));
    CB_DATIVORN = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_DATIVORN"));
    CB_DATIVORN->addItems({QStringLiteral("Non considerare"),
                           QStringLiteral("Ddt da fatturare e fatture da contabilizzare"),
                           QStringLiteral("Ddt da fatturare"), QStringLiteral("Fatture da contabilizzare")});
    Riga(QString(), {LB_DDT, CB_DATIVORN});
    const auto casella = [this](const char *nome, const char *testo) {
        auto *c = new QCheckBox(QString::fromUtf8(testo), dxTS_DATI);
        c->setObjectName(QString::fromLatin1(nome));
        Riga(QString(), {c});
        return c;
    };
    CC_ORDEVA = casella("CC_ORDEVA", " Escludi Ordini Evasi (se senza acconti o con acconti contabilizzati");
    CC_DDTFAT = casella("CC_DDTFAT", " Escludi DDT fatturati");
    CC_DDTNOF = casella("CC_DDTNOF", " Escludi DDT da non fatturare");
    CC_FATCON = casella("CC_FATCON", " Escludi Fatture contabilizzate");

    TB_ESEGUI_LISTA = Comando("TB_STAMPA", QStringLiteral(" Esegue la lista"), QStringLiteral("Esegue la lista"));
    QObject::connect(TB_ESEGUI_LISTA, &QToolButton::clicked, this, [this] { TB_STAMPAClick(); });
    TB_ESPORTA =
        Comando("TB_EXCEL", QStringLiteral(" Esporta i dati in Excel"), QStringLiteral("Esporta i dati in Excel"));
    QObject::connect(TB_ESPORTA, &QToolButton::clicked, this, [this] { TB_EXCELClick(); });

    const QString g = QStringLiteral("DBG_LIS");
    // The field names must match the aliases in kRiepilogo_sql, whose rows fill this grid. The
    // number after each title is the position of its band in the list given to Lista_selezione
    // below: IMPORDNET has 3, which is "ORDINI - ACCONTI".
    std::vector<ui::GridColumn> c{
        // The first column also holds the tree's indentation.
        Colonna_larga(Colonna_lista(g, "MMCC", QStringLiteral("mmcc"), 0, 'N', 50, QStringLiteral("@ZE 9999")),
                      QStringLiteral("99999999")),
        Colonna_larga(Colonna_lista(g, "SSSS", QStringLiteral("ssss"), 0, 'N', 50, QStringLiteral("@ZE 9999")),
                      QStringLiteral("9999")),
        Colonna_lista(g, "RAG_SOC", QStringLiteral("ragione sociale"), 0, 'C', 200),
        Importo(g, "IMPORD", "importo residuo", 1, 100),
        Importo(g, "IMPACD", "da contabilizzare", 2, 100),
        Importo(g, "IMPACS", "fatturati da scalare", 2, 110),
        Importo(g, "IMPORDNET", "importo", 3, 120),
        Importo(g, "IMPDDT", "da fatturare", 4, 100),
        Importo(g, "IMPFAT", "da contabilizzare", 5, 100),
        Importo(g, "SALDOCLI", "contabile", 6, 100),
        Importo(g, "IMPTOT", "totale", 7, 100)};
    // Columns are addressed by position here: 4 and 5 are the two deposit amounts, 6 is orders net
    // of deposits, 10 is the forecast total. Adding a column above shifts these indexes. The
    // styling must also come before c is moved into the grid.
    c[4].fontColor = c[5].fontColor = QColor(128, 0, 0);
    c[6].color = QColor(244, 218, 193);
    c[10].color = QColor(221, 255, 221);
    QFont grassetto;
    grassetto.setBold(true);
    c[10].font = grassetto;
    QVBoxLayout *p = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    dxTS_LISTA = p->parentWidget();
    DBG_LIS = std::make_unique<Lista_selezione>(dxTS_LISTA, g, std::move(c),
                                                std::vector<ui::GridBand>{{QStringLiteral("CLIENTE")},
                                                                          {QStringLiteral("ORDINI")},
                                                                          {QStringLiteral("ACCONTI")},
                                                                          {QStringLiteral("ORDINI - ACCONTI")},
                                                                          {QStringLiteral("DDT")},
                                                                          {QStringLiteral("FATTURE")},
                                                                          {QStringLiteral("SALDO")},
                                                                          {QStringLiteral("PREVISIONE")}});
    DBG_LIS->griglia->setBandStyle(QColor(192, 220, 192), QColor(), true);
    DBG_LIS->griglia->setFooterVisible(true);
    p->addWidget(DBG_LIS->griglia);
    Imposta_griglia(DBG_LIS.get(), dxTS_LISTA);
    resize(720, 520);
}

TFM_SSCLISIT::~TFM_SSCLISIT()
{
    Chiudi_precedenti();
    delete Clienti;
}

// The null test is needed because formShow creates the four document tables only when all their
// files were found, and stops creating them at the first that fails to open.
void TFM_SSCLISIT::Chiudi_precedenti()
{
    for (auto *t : {&m_piapro, &m_propre, &m_dittapre, &m_bolpre, &m_fatpre, &m_caupre, &m_totpre})
        if (*t)
            (*t)->Close();
}

// Returns false only if the base class refuses to show. Lacking last year's data is no failure:
// the matching flag stays false and its combo is disabled.
bool TFM_SSCLISIT::formShow()
{
    m_propre = std::make_unique<Tabella>(QStringLiteral("PIAPRE"));
    m_dittapre = std::make_unique<Tabella>(QStringLiteral("DITPRE"));
    if (!Analisi_base::formShow())
        return false;
    // The balances read by every customer's lookup, kept open for the run;
    // without them a run gives no balance.
    m_piapro = std::make_unique<Tabella>(QStringLiteral("PIAPRO"));
    // The catalogue is open just long enough to locate PIAPRO. If it cannot be opened the form
    // still shows, and Elabora notices through IsOpen that there are no balances to pass on.
    Tabella catalogo(QStringLiteral("TABM2"));
    if (Apri_tabella(catalogo, false)) {
        Apri_archivi(false, {m_piapro.get()}, {}, catalogo, true);
        catalogo.Close();
    }
    const int anno = Anno_lavoro_ditta(Ditta());
    // With a working year of 2024 this looks for the 2023 balances. m_dittapre serves this call
    // alone and is closed right after it.
    m_saldo_precedente = Apri_anno_precedente(anno, &Archivio(QStringLiteral("AREEDIT")), *m_propre, *m_dittapre);
    m_dittapre->Close();
    // Cleared on every show, then true only once all four document tables are open. They are not
    // even looked for when last year's balances are missing.
    m_documenti_precedenti = false;
    if (m_saldo_precedente) {
        QString cartella;
        if (Area_anno(anno - 1, cartella, &Archivio(QStringLiteral("AREEDIT")), false) && !cartella.isEmpty()) {
            // Each table on the one index it is read by (order 1), quietly.
            const std::pair<std::unique_ptr<Tabella> *, const char *> tabelle[] = {
                {&m_fatpre, "FATTURE"}, {&m_totpre, "TOTFAT"}, {&m_caupre, "CAUSAMAG"}, {&m_bolpre, "BOLLE"}};
            // Matched by position with tabelle, as is dove below: entry i gives the table, its
            // index and its path. The three must keep the same order.
            const char *const indici[] = {"FATTUREC.NTX", "TOTFATD.NTX", "", "BOLLACLI.NTX"};
            std::vector<QString> dove;
            for (const auto &[t, nome] : tabelle)
                dove.push_back(Cerca_file_percorso(QString::fromLatin1(nome) + QStringLiteral(".DBF"), cartella));
            // All four paths are checked before any table is opened, so one missing file means
            // none is opened.
            m_documenti_precedenti =
                std::none_of(dove.begin(), dove.end(), [](const QString &d) { return d.isEmpty(); });
            // The flag is part of the loop condition, so the first failed opening ends the loop.
            // Tables opened before it are closed further down.
            for (size_t i = 0; i < std::size(tabelle) && m_documenti_precedenti; ++i) {
                const QString nome = QString::fromLatin1(tabelle[i].second);
                *tabelle[i].first = std::make_unique<Tabella>(nome);
                m_documenti_precedenti = Apri_file_tabella(**tabelle[i].first, false, nome + QStringLiteral(".DBF"),
                                                           QString::fromLatin1(indici[i]), dove[i], false);
            }
        }
    }
    // Both lookups of last year's area above read AREEDIT, so it cannot be closed any earlier.
    Archivio(QStringLiteral("AREEDIT")).Close();
    if (!m_saldo_precedente)
        m_propre->Close();
    // Last year's documents are all or nothing: if the third table fails, the two already open are
    // closed here.
    if (!m_documenti_precedenti)
        for (auto *t : {&m_bolpre, &m_fatpre, &m_caupre, &m_totpre})
            if (*t)
                (*t)->Close();
    CB_SALDO->setEnabled(m_saldo_precedente);
    CB_DATIVORN->setEnabled(m_documenti_precedenti);
    return true;
}

bool TFM_SSCLISIT::Riepilogo() const
{
    return CB_TIPOLISTA->currentIndex() == 1;
}

// The summary always runs with the four exclusions ticked and locked. Going back to the detailed
// list unlocks and clears them, so earlier ticks are not restored.
void TFM_SSCLISIT::CB_TIPOLISTAChange()
{
    const bool r = Riepilogo();
    for (QCheckBox *c : {CC_ORDEVA, CC_DDTFAT, CC_DDTNOF, CC_FATCON}) {
        c->setChecked(r);
        c->setEnabled(!r);
    }
}

void TFM_SSCLISIT::Azzera_variabili()
{
    if (DBG_LIS)
        DBG_LIS->Svuota();
    Analisi_base::Azzera_variabili();
    const int anno = Anno_lavoro_ditta(Ditta());
    LB_SALDO->setText(QStringLiteral("Saldo contabile ") + QString::number(anno - 1));
    LB_DDT->setText(QStringLiteral("DDT e Fatture ") + QString::number(anno - 1));
    if (ME_DATAELAB)
        ME_DATAELAB->setDate(Oggi());
    CB_SALDO->setCurrentIndex(0);
    CB_DATIVORN->setCurrentIndex(0);
    {
        // The signal is blocked so that the handler does not run twice. The explicit call after
        // the block is still needed: when the index is already 0 no change is signalled, yet the
        // check boxes must be reset.
        const QSignalBlocker b(CB_TIPOLISTA);
        CB_TIPOLISTA->setCurrentIndex(0);
    }
    CB_TIPOLISTAChange();
    if (Archivio(QStringLiteral("CLIENTI")).IsOpen())
        Clienti->Azzera();
    Clienti->CB_TIPOORD->setFocus();
}

void TFM_SSCLISIT::Uscita_campo(QWidget *w, bool cambiato)
{
    Clienti->Uscita(w, cambiato);
}

// Gives null as long as the panel does not exist.
QWidget *TFM_SSCLISIT::Primo_campo() const
{
    return Clienti ? static_cast<QWidget *>(Clienti->CB_TIPOORD) : nullptr;
}

// Does nothing while a result is already present. The template must be found and loaded before the
// base class runs, and either failure ends here with a message. The summary needs its template at
// this point too, although it is first shown in the grid, because it can be printed from there.
void TFM_SSCLISIT::Esegui()
{
    using namespace form_clisit;
    if (Risultato())
        return;
    // The template of the list type, the personal copy first.
    const QString nome = Riepilogo() ? kRiepilogo : kDettagliata;
    const QDir modelli(Sessione_corrente().Area_modelli);
    QString file;
    // The first match wins: "PER_Clienti - Situazione.RTM" is taken ahead of "Clienti -
    // Situazione.RTM".
    for (const QString &n : {QStringLiteral("PER_") + nome, nome})
        if (file.isEmpty() && QFile::exists(modelli.filePath(n)))
            file = modelli.filePath(n);
    if (file.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl modello di stampa del tipo lista selezionato è "
                                        "inesistente.\n\nImpossibile proseguire."));
        return;
    }
    QString errore;
    if (!Report().loadFromFile(file, &errore)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di caricamento del modello di stampa.\nFine "
                                        "Lavoro.\n\n") +
                         errore);
        return;
    }
    Report().templateFileName = file;
    // Receives the plain name, without PER_, whichever copy was loaded.
    Cambia_modello(nome, {}, {});
    Analisi_base::Esegui();
}

// The outcome tells the base class how to go on: Abbandonato if the calculation or the reading
// back did not complete, Vuoto for no rows, Dati for the detailed list, Mostrato when the summary
// is already in the grid.
Analisi_base::Esito TFM_SSCLISIT::Elabora(Avanzamento *avanzamento)
{
    Richiesta_situazione_clienti r;
    r.per_nome = Clienti->Per_nome();
    r.da_mmcc = Clienti->Da().mmcc;
    r.da_ssss = Clienti->Da().ssss;
    r.a_mmcc = Clienti->A().mmcc;
    r.a_ssss = Clienti->A().ssss;
    r.da_nome = Clienti->Da().nome;
    r.a_nome = Clienti->A().nome;
    r.riepilogo = Riepilogo();
    r.anno = Anno_lavoro_ditta(Ditta());
    // Choice 1 takes both kinds of last year's documents, 2 the delivery notes alone, 3 the
    // invoices alone. With index 3 this is false and fatture_precedenti is true. The flag comes
    // first because a disabled combo still has an index.
    r.ddt_precedenti = m_documenti_precedenti && (CB_DATIVORN->currentIndex() == 1 || CB_DATIVORN->currentIndex() == 2);
    r.fatture_precedenti =
        m_documenti_precedenti && (CB_DATIVORN->currentIndex() == 1 || CB_DATIVORN->currentIndex() == 3);
    r.escludi_ordini_evasi = CC_ORDEVA->isChecked();
    r.escludi_ddt_fatturati = CC_DDTFAT->isChecked();
    r.escludi_ddt_non_fatturare = CC_DDTNOF->isChecked();
    r.escludi_fatture_contabilizzate = CC_FATCON->isChecked();
    const auto a = [this](const char *n) { return &Archivio(QString::fromLatin1(n)); };
    Tabelle_situazione_clienti_lette t{a("CLIENTI"), a("CLSTOFAT"), a("ORDCLI"),   a("ORDMOVC"), a("ORDACCC"),
                                       a("BOLLE"),   a("FATTURE"),  a("CAUSAMAG"), a("TOTFAT"),  a("TAB_IVA")};
    // A balance table that is not open, or last year's when "Si" is not chosen, is passed as null.
    t.piapro = m_piapro && m_piapro->IsOpen() ? m_piapro.get() : nullptr;
    t.propre = m_saldo_precedente && CB_SALDO->currentIndex() == 1 ? m_propre.get() : nullptr;
    // Passed whenever they are open, whatever the combo says; the choice itself travels in the two
    // request flags set above.
    if (m_documenti_precedenti) {
        t.bolpre = m_bolpre.get();
        t.fatpre = m_fatpre.get();
        t.caupre = m_caupre.get();
        t.totpre = m_totpre.get();
    }
    Tabella &clisit = *Tabelle_lavoro()[0];
    const QString nome = clisit.Nome();
    clisit.SetOrder(0);
    if (!Calcola_situazione_clienti(t, r, clisit, avanzamento))
        return Esito::Abbandonato;
    // The list over the work table, in name order.
    const bool letta = r.riepilogo ? Righe_da_lavoro(clisit, nome, QString::fromLatin1(form_clisit::kRiepilogo_sql),
                                                     QStringLiteral("GROUP BY 1,2,3,4,5,6 ORDER BY UPPER(RAG_SOC)"), {})
                                   : Righe_da_lavoro(clisit, nome, QStringLiteral("SELECT *"),
                                                     QStringLiteral("ORDER BY UPPER(RAG_SOC),TIPO,GRUPPO"), {});
    if (!letta)
        return Esito::Abbandonato;
    if (Righe().recordCount() == 0)
        return Esito::Vuoto;
    // The detailed rows are left in the rowset for Pipeline_righe to hand to the report.
    if (!r.riepilogo)
        return Esito::Dati;
    DBG_LIS->Carica(Righe());
    Mostra_risultato(dxTS_LISTA);
    // Spells out the sum behind IMPTOT in kRiepilogo_sql; the two must change together.
    SB_INFO->setPanelText(0, QStringLiteral(" *** Previsione totale = Ordini - Acconti + DDT + Fatture + Saldo"));
    DBG_LIS->griglia->setFocus();
    return Esito::Mostrato;
}

// Rewinds first, since an earlier reading may have left the rowset on another row and the report
// would then start from there.
std::unique_ptr<report::Pipeline> TFM_SSCLISIT::Pipeline_righe()
{
    Righe_esecuzione().first();
    return report::rowsetPipeline(QStringLiteral("PP_LISTA"), Righe_esecuzione());
}

// Prints the summary already calculated, without running Elabora again from here, then puts the
// grid back on its first row.
void TFM_SSCLISIT::TB_STAMPAClick()
{
    if (!Risultato())
        return;
    Stampa();
    DBG_LIS->Al_primo();
}

// Exports from the grid rather than the work table, so the sheet is built from the summary
// columns. Without a result the click is ignored.
void TFM_SSCLISIT::TB_EXCELClick()
{
    if (Risultato())
        Esporta_griglia_excel(QStringLiteral("Lista Clienti Situazione"), *DBG_LIS->griglia, SB_INFO);
}

} // namespace vorn
