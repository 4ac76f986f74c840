/*
 * Lists, for each customer, the value of open order lines that stock could cover, and shows or
 * prints the result. Giro hands Giro_residui a set of callbacks: accepted lines go into
 * m_registro, and at the end of a customer Scrivi_cliente turns the ledger's totals into one row
 * of the work table _ORDXVDI. Istruzione then reads that table back in the chosen order for the
 * grid and the print. Partner_ok leaves the balance in m_saldo for Scrivi_cliente, so a customer
 * must be tested and closed before the next one is tested. The position chosen in CB_TIPOLISTA
 * indexes kOrdini_vdi for the SQL and the heading alike.
 */
#include "reports/ordini/u_ssordcvdi.h"

#include "reports/ordini/layout_residui.h"

#include "selezioni/lista_selezione.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QVBoxLayout>

namespace vorn {

TFM_SSORDCVDI *FM_SSORDCVDI = nullptr;

namespace {

// Passed both to the grid and to each of its columns, so the two must go on sharing this one name.
const QString kGriglia_vdi = QStringLiteral("DBG_LIS");
const QString kImporto_vdi = QStringLiteral("@ZE 999.999.999,99");
const QString kQuantita_vdi = QStringLiteral("@ZE 999999999,999");

// The seven orders of the list: the ORDER BY and the print's heading.
const struct
{
    // voce is what the user picks, ordine goes as it stands after ORDER BY, intestazione is the
    // printed heading. Rows are found by position alone: Istruzione and Etichette clamp the index
    // to 0..6, so a row added or removed here means changing both clamps, and a row moved changes
    // what a given position sorts by.
    const char *voce, *ordine, *intestazione;
} kOrdini_vdi[] = {
    {"Valore disponibile discendente", "TMD DESC", "per Valore Disponibile Discendente"},
    {"Valore dispomibile ascendente", "TMD ASC", "per Valore Disponibile Ascendente"},
    {"Cliente", "DESCCLI ASC", "per Cliente"},
    {"Saldo contabile discendente", "TSA DESC", "per Saldo Contabile Discendente"},
    {"Saldo contabile ascendente", "TSA ASC", "per Saldo Contabile Ascendente"},
    {"Fatturato discendente", "TFT DESC", "per Fatturato Discendente"},
    {"Fatturato ascendente", "TFT ASC", "per Fatturato Ascendente"},
};

// Keeps the table's sequence, since the position of an entry in the combo box is later used as the
// index into kOrdini_vdi.
QStringList Voci_vdi()
{
    QStringList v;
    for (const auto &o : kOrdini_vdi)
        v << QString::fromUtf8(o.voce);
    return v;
}

} // namespace

// The work table is named here as _ORDXVDI, and Istruzione repeats that name in its SQL, so the
// two must change together. The filters listed by name belong to the customer selection; the two
// limits of this form are added apart, in Campi_propri.
TFM_SSORDCVDI::TFM_SSORDCVDI(QWidget *owner)
    : Residui_base(owner,
                   {.nome = QStringLiteral("FM_SSORDCVDI"),
                    .titolo = QStringLiteral(" Ordini Clienti - Valori disponibili"),
                    .esegui = QStringLiteral(" F10 - Visualizza")},
                   {.modello = QStringLiteral("Ordini Clienti - Valori disponibili.rtm"),
                    .personale = false,
                    .excel = false,
                    .stampa = QStringLiteral(" F9 - Stampa"),
                    .attesa = QStringLiteral(" Attendere prego ..."),
                    .errore_esclusivo = true,
                    .margini = true,
                    .interno = &TFM_SSORDCVDI::Layout_interno,
                    // The designer left open beside the selection, kept as typed.
                    .designer_aperto = true,
                    .designer_azzera = false},
                   {.cliente = true,
                    .lavoro = QStringLiteral("_ORDXVDI"),
                    .tabella = &Tabella_valori_disponibili,
                    .filtri = {QStringLiteral("ED_CODISO"), QStringLiteral("AE_COD_AGE"), QStringLiteral("ED_STATUS"),
                               QStringLiteral("ED_CATEGORIA"), QStringLiteral("ED_GRUPPO"),
                               QStringLiteral("AE_COD_ZON"), QStringLiteral("AE_COD_REG")},
                    .saldi = true,
                    .voci_lista = Voci_vdi(),
                    .titolo_lista = QStringLiteral("Tipo ordinamento"),
                    .titolo_agente = QStringLiteral("Agente Ordine"),
                    .designer_dati = false}),
      m_catalogo_propri(std::make_unique<Tabella>(QStringLiteral("TABM2"))),
      m_clstofat(std::make_unique<Tabella>(QStringLiteral("CLSTOFAT"))),
      m_clienti_stampa(std::make_unique<Tabella>(QStringLiteral("CLIENTI"))),
      m_registro([this](const QString &articolo) {
          // The ledger learns an article's stock through this callback, and giacenza is all it
          // takes from the article's data. It reads Articoli() at the moment of the call, so that
          // table must be open by the time the ledger asks.
          return Dati_articolo_riga(QStringLiteral("A"), articolo, &Articoli(), nullptr, nullptr).giacenza;
      })
{
    // Called here and not left to the base constructor: virtual calls made while a base is being
    // built stop at the base, while from this body they reach the overrides of this class. It must
    // also come first, because the lines below use the finished controls, AE_SALDO among them.
    Costruisci();
    // After the customers' filters: the list's order, the processing date,
    // the order ranges, the sigla, then the two limits.
    Ordine_campi({"AE_COD_REG", "CB_TIPOLISTA", "ME_DATAELAB", "ME_DATAINI", "ME_DATAFIN", "AE_NUMEROINI",
                  "AE_NUMEROFIN", "ED_SIGLA", "AE_VALOREDIS", "AE_SALDO"});
    // AE_SALDO closes the sequence given to Ordine_campi, so a field added after it there has to
    // be named here too.
    Ultimo_campo_da(AE_SALDO);
    // Each call places a row under the one named second, and that anchor is the row moved by the
    // call before. The sequence therefore matters: moving ME_DATAELAB before CB_TIPOLISTA had
    // reached its place would leave the date behind when the combo box moves on.
    Sposta_riga("CB_TIPOLISTA", "AE_COD_REG");
    Sposta_riga("ME_DATAELAB", "CB_TIPOLISTA");
    Sposta_riga("ME_DATAINI", "ME_DATAELAB");
    Sposta_riga("AE_NUMEROINI", "ME_DATAINI");
    Sposta_riga("ED_SIGLA", "AE_NUMEROINI");
    Sposta_riga("AE_VALOREDIS", "ED_SIGLA");
    Sposta_riga("AE_SALDO", "AE_VALOREDIS");
}

TFM_SSORDCVDI::~TFM_SSORDCVDI() = default;

// The tables that only this form uses are opened before the base shows anything; if that fails the
// form is not shown and the base is never called. CLSTOFAT serves the turnover figures,
// m_clienti_stampa the print alone, so that moving through customers for the print does not
// disturb another table object.
bool TFM_SSORDCVDI::formShow()
{
    if (!Apri_archivi(false, {m_clstofat.get(), m_clienti_stampa.get()}, {}, *m_catalogo_propri, true))
        return false;
    m_clstofat->Imposta_modo_veloce(true);
    return Residui_base::formShow();
}

// Creates the two limits with two decimals. In both a value of 0 switches the limit off, as
// Partner_ok and Scrivi_cliente test it, so 0 itself cannot be asked for as a limit.
void TFM_SSORDCVDI::Campi_propri()
{
    AE_VALOREDIS = Numero("AE_VALOREDIS", 15);
    AE_SALDO = Numero("AE_SALDO", 15);
    for (ui::AlignEdit *e : {AE_VALOREDIS, AE_SALDO})
        e->setNumDec(2);
    Riga(QStringLiteral("Valore disponibile superiore a €."), {AE_VALOREDIS});
    Riga(QStringLiteral("Saldo contabile minore a €."), {AE_SALDO});
}

// The number given to each column is the position of its band in the list passed to
// Lista_selezione below, from 0 for CLIENTE to 5 for ALTRI DATI; inserting a band shifts every
// number after it. Footer sums go to the values and the turnover, not to the quantities or the
// balance, and the summary band of Layout_interno totals the same six fields.
void TFM_SSORDCVDI::Costruisci_griglia()
{
    auto importo = [](const char *campo, const QString &titolo, int banda) {
        return Colonna_lista(kGriglia_vdi, campo, titolo, banda, 'N', 105, kImporto_vdi);
    };
    auto quantita = [](const char *campo, int banda) {
        return Colonna_lista(kGriglia_vdi, campo, QStringLiteral("Qtà"), banda, 'N', 90, kQuantita_vdi);
    };
    std::vector<ui::GridColumn> c;
    c.push_back(Colonna_lista(kGriglia_vdi, "MMCC", QStringLiteral("MMCC"), 0, 'N', 55, QStringLiteral("@ZE 9999")));
    c.push_back(Colonna_lista(kGriglia_vdi, "SSSS", QStringLiteral("SSSS"), 0, 'N', 50, QStringLiteral("@ZE 9999")));
    c.push_back(Colonna_lista(kGriglia_vdi, "CLIENTE", QStringLiteral("Ragione Sociale"), 0, 'C', 220));
    c.push_back(importo("TMD", QStringLiteral("Valore"), 1));
    Piede_somma(c.back());
    c.push_back(quantita("QTA", 1));
    c.push_back(importo("TME", QStringLiteral("Valore"), 2));
    Piede_somma(c.back());
    c.push_back(quantita("QTAEVA", 2));
    c.push_back(importo("TSA", QStringLiteral("Contabile"), 3));
    // The titles of TFT, TFT1 and TFT2 are provisional: Carica_griglia replaces them with the
    // years. "Ultimi 3 mesi" stays as written here.
    for (auto [campo, titolo] :
         {std::pair{"TFT", "Attuale"}, {"TFU", "Ultimi 3 mesi"}, {"TFT1", "Anno Prec. 1"}, {"TFT2", "Anno Prec. 2"}}) {
        c.push_back(importo(campo, QString::fromLatin1(titolo), 4));
        Piede_somma(c.back());
    }
    c.push_back(Colonna_lista(kGriglia_vdi, "CONSEGNA", QStringLiteral("Data Consegna"), 5, 'D', 90));
    c.push_back(Colonna_lista(kGriglia_vdi, "LOCALITA", QStringLiteral("Località"), 5, 'C', 180));
    c.push_back(Colonna_lista(kGriglia_vdi, "CATEGORIA", QStringLiteral("Categ."), 5, 'C', 50));
    c.push_back(Colonna_lista(kGriglia_vdi, "STATUS", QStringLiteral("Status"), 5, 'C', 50));
    QVBoxLayout *v = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    auto griglia = std::make_unique<Lista_selezione>(v->parentWidget(), kGriglia_vdi, std::move(c),
                                                     std::vector<ui::GridBand>{{QStringLiteral("CLIENTE"), true},
                                                                               {QStringLiteral("MERCE DISPONIBILE")},
                                                                               {QStringLiteral("MERCE DA EVADERE")},
                                                                               {QStringLiteral("SALDO")},
                                                                               {QStringLiteral("FATTURATO")},
                                                                               {QStringLiteral("ALTRI DATI")}});
    // The widget goes into the layout before the next line moves the unique_ptr away; after that
    // move griglia is null and can no longer be read.
    v->addWidget(griglia->griglia);
    Imposta_griglia(std::move(griglia), v->parentWidget());
    resize(1000, 640);
}

// The base clears first, then this form's defaults are laid over it. With the company table not
// open the method stops after the base's part, because the closing date is read from that table.
// The start date is left empty and the end date comes from DI_DATAFLA.
void TFM_SSORDCVDI::Azzera_variabili()
{
    Residui_base::Azzera_variabili();
    if (!Ditta().IsOpen())
        return;
    ME_DATAFIN->setDate(Ditta().GetDate("DI_DATAFLA"));
    ME_DATAINI->clear();
    CB_TIPOORD->setFocus();
}

int TFM_SSORDCVDI::Anno() const
{
    // Ditta() cannot be called on a const object, while const methods such as Etichette need the
    // year; the cast serves that read and nothing is changed through it.
    return int(const_cast<TFM_SSORDCVDI *>(this)->Ditta().GetLong("DI_ANNOLAV"));
}

// Besides answering, this stores the customer's balance in m_saldo, which is mutable for that
// reason, and Scrivi_cliente later writes it as TSA. The base is asked first, so no balance is
// worked out for a customer already refused, and m_saldo then still holds the previous value.
bool TFM_SSORDCVDI::Partner_ok(Tabella &p) const
{
    if (!Residui_base::Partner_ok(p))
        return false;
    // The balance limit: a balance equal to it stays.
    m_saldo = Arrotonda(2, Saldo_partner(int(p.GetLong("MMCC")), int(p.GetLong("SSSS"))));
    // The balance was rounded to two decimals before the comparison: with a limit of 1000, a
    // balance of 1000.004 counts as 1000.00 and stays, while 1000.01 is refused.
    const double limite = Stringa_in_numero(AE_SALDO->text());
    return limite == 0 || m_saldo <= limite;
}

bool TFM_SSORDCVDI::Ordine_ok(Tabella &t) const
{
    // Inserted or partly fulfilled orders only.
    const QString stato = t.GetTrimString("STATO").toUpper();
    // The empty state needs its own test, because QString::contains answers true for an empty
    // string and an order without a state would pass.
    if (stato.isEmpty() || !QStringLiteral("IP").contains(stato))
        return false;
    // The agent compared is the one on the order header, not one on the customer's record; 0 means
    // no filter. The base's own checks run last, on orders that have passed these.
    const int agente = Filtro_numero("AE_COD_AGE");
    return (agente == 0 || t.GetLong("CODAGE") == agente) && Residui_base::Ordine_ok(t);
}

// Takes lines of type A with an ordered quantity above 0. The base version is not called, so these
// two tests are the whole rule for lines here.
bool TFM_SSORDCVDI::Riga_ok(Tabella &, Tabella &riga) const
{
    return riga.GetTrimString("TIPO").toUpper() == u"A" && riga.GetDouble("QTAORD") > 0;
}

bool TFM_SSORDCVDI::Sigla_ok(const QString &sigla, Tabella &t) const
{
    return Sigla_preparazione(sigla, t.GetString("SIGLA_ORD"));
}

// Fills in the request's callbacks, runs it and returns its outcome. The ledger is emptied first,
// so lines left by an earlier run cannot enter the first customer's totals.
Esito_giro_residui TFM_SSORDCVDI::Giro(Richiesta_giro_residui &r)
{
    m_registro.Azzera();
    // A borrowed pointer, good only for this run: Scrivi_cliente writes through it, and it is set
    // back to null once Giro_residui returns.
    m_lavoro_giro = r.lavoro;
    r.titolo = QStringLiteral(" Valori Disponibili ");
    r.testo_partner = [](Tabella &p) {
        return QStringLiteral(" Elaborazione in corso ... Cliente ") + Numero_con_spazi(p.GetLong("MMCC"), 4) +
               Numero_con_zeri(p.GetLong("SSSS"), 4) + u' ' + p.GetTrimString("RAG_SOC").toUpper();
    };
    // Works on a copy because the line arrives const. Article and unit are put in upper case so
    // that "ab1" and "AB1" reach the ledger as one article, not as two with a stock each. The date
    // handed over is DATACON of the order header, the same for all lines of an order.
    r.conta = [this](Tabella &t, const Riga_residua &riga, const Sconti_residuo &s) {
        Riga_residua x = riga;
        x.articolo = x.articolo.toUpper();
        x.um = x.um.toUpper();
        m_registro.Aggiungi(x, s, t.GetDate("DATACON"));
    };
    // Closes each customer: this is where the ledger becomes a row and is emptied for the next
    // one.
    r.fine_partner = [this](Tabella &p) { Scrivi_cliente(p); };
    // Balances and turnover as they are now.
    m_clstofat->Refresh();
    const Esito_giro_residui esito = Giro_residui(r);
    m_lavoro_giro = nullptr;
    return esito;
}

// Turns the ledger into one row of the work table, or into nothing when the customer fails the
// tests. It runs during Giro only, since it needs m_lavoro_giro.
void TFM_SSORDCVDI::Scrivi_cliente(Tabella &p)
{
    const Totali_copertura t = m_registro.Totali();
    // Emptied before the tests below, not after them: a customer who is left out returns early,
    // and his lines would otherwise be added to those of the next. It is also what lets the next
    // customer start again from the full stock.
    m_registro.Azzera();
    const double minimo = Stringa_in_numero(AE_VALOREDIS->text());
    // Left out are customers with no counted line, with no open value, or with an available value
    // under the minimum. With a minimum of 500, an available value of 499.996 is rounded to 500.00
    // and stays, 499.99 goes. With the minimum at 0, a customer with open value but nothing
    // available is still listed.
    if (!t.contata || t.tme <= 0 || (minimo != 0 && Arrotonda(2, t.tmd) < minimo))
        return;
    const int mmcc = int(p.GetLong("MMCC")), ssss = int(p.GetLong("SSSS"));
    // The turnover is read only now, for customers who will be listed, and depends on both the
    // working year and the processing date on the form.
    const Fatturato_cliente f = Leggi_fatturato_cliente(*m_clstofat, mmcc, ssss, Anno(), ME_DATAELAB->date());
    Tabella &w = *m_lavoro_giro;
    w.AppendBlank();
    w.ReplaceLong("MMCC", mmcc);
    w.ReplaceLong("SSSS", ssss);
    w.ReplaceString("CLIENTE", p.GetString("RAG_SOC"));
    w.ReplaceString("LOCALITA", p.GetTrimString("LOCALITA"));
    w.ReplaceString("CATEGORIA", p.GetTrimString("CATEGORIA").toUpper());
    w.ReplaceString("STATUS", p.GetTrimString("STATUS").toUpper());
    // The customer's record number, which Pipeline_stampa uses to return to his record for the
    // address data in the print.
    w.ReplaceLong("RECCLI", int(p.RecNo()));
    // Without a valid delivery date the field keeps the blank that AppendBlank gave it.
    if (t.consegna.isValid())
        w.ReplaceDate("CONSEGNA", t.consegna);
    w.ReplaceDouble("TMD", t.tmd);
    w.ReplaceDouble("QTA", t.qta);
    w.ReplaceDouble("TME", t.tme);
    w.ReplaceDouble("QTAEVA", t.qtaeva);
    w.ReplaceDouble("TFT", f.tft);
    w.ReplaceDouble("TFU", f.tfu);
    // Not computed here: it is the rounded balance Partner_ok left for this same customer.
    w.ReplaceDouble("TSA", m_saldo);
    w.ReplaceDouble("TFT1", f.tft1);
    w.ReplaceDouble("TFT2", f.tft2);
    // The upper-case copy of the name is the sort key of the "Cliente" order, so that case does
    // not affect the sequence; the print shows it too, while the grid shows CLIENTE as it is
    // stored.
    w.ReplaceString("DESCCLI", p.GetTrimString("RAG_SOC").toUpper());
    w.Commit();
}

void TFM_SSORDCVDI::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    // A combo box with nothing selected gives -1, which the clamp turns into the first order
    // instead of a read outside the array. The text added to the SQL comes from that constant
    // table, so there are no values to bind.
    const int k = std::clamp(CB_TIPOLISTA->currentIndex(), 0, 6);
    sql = QStringLiteral("SELECT * FROM _ORDXVDI ORDER BY ") + QLatin1String(kOrdini_vdi[k].ordine);
    valori.clear();
}

void TFM_SSORDCVDI::Carica_griglia()
{
    // The turnover columns named by their years.
    const int anno = Anno();
    Lista_selezione *l = Lista();
    // With 2024 as working year the three columns become 2024, 2023 and 2022. The text is captured
    // by value, so the callback does not depend on the loop's variables, and the captions are set
    // before the base loads the rows.
    for (auto [campo, scarto] : {std::pair{"TFT", 0}, {"TFT1", 1}, {"TFT2", 2}})
        l->Modifica_colonna(l->Colonna(QLatin1String(campo)),
                            [t = QString::number(anno - scarto)](ui::GridColumn &c) { c.caption = t; });
    Residui_base::Carica_griglia();
}

// Takes the base's labels and changes two of them by name: the limits are appended to what
// LBS_INTE3 already says, while LBS_INTESTAZIONE is replaced by the heading of the chosen order.
// The loop goes by reference, otherwise the changes would be lost with the copies.
std::vector<std::pair<QString, QString>> TFM_SSORDCVDI::Etichette() const
{
    std::vector<std::pair<QString, QString>> e = Residui_base::Etichette();
    const int k = std::clamp(CB_TIPOLISTA->currentIndex(), 0, 6);
    for (auto &[nome, testo] : e) {
        if (nome == u"LBS_INTE3") {
            if (Stringa_in_numero(AE_VALOREDIS->text()) > 0)
                testo += QStringLiteral("Valore disponibile superiore a €. ") + AE_VALOREDIS->text().trimmed() +
                         QStringLiteral("  ");
            if (Stringa_in_numero(AE_SALDO->text()) > 0)
                testo +=
                    QStringLiteral("Saldo contabile minore a €. ") + AE_SALDO->text().trimmed() + QStringLiteral("  ");
        } else if (nome == u"LBS_INTESTAZIONE") {
            testo = QString::fromUtf8(kOrdini_vdi[k].intestazione);
        }
    }
    const int anno = Anno();
    // These names match the labels that Layout_interno leaves empty above the turnover columns, so
    // the printed years follow the same rule as the grid's.
    e.emplace_back(QStringLiteral("LBS_ANNO"), QString::number(anno));
    e.emplace_back(QStringLiteral("LBS_ANNO1"), QString::number(anno - 1));
    e.emplace_back(QStringLiteral("LBS_ANNO2"), QString::number(anno - 2));
    return e;
}

int TFM_SSORDCVDI::Tag() const
{
    return CB_TIPOLISTA->currentIndex();
}

void TFM_SSORDCVDI::Prepara_stampa(report::Report &r)
{
    // The working year travels to the print as the tag of PP_STAMPA. The pipeline is sought by
    // name, so a layout that declares none of that name is left as it is.
    for (report::PipelineDecl &p : r.layout().pipelines)
        if (p.name == u"PP_STAMPA")
            p.tag = Anno();
}

// Adds the customers' pipeline to the print and ties it to the rows: as the rows advance, the
// callback moves the customer table to the matching record. The table is refreshed first so that
// its count and data are current.
std::vector<std::unique_ptr<report::Pipeline>> TFM_SSORDCVDI::Pipeline_stampa(report::Pipeline &righe)
{
    // The row's customer through RECCLI.
    std::vector<std::unique_ptr<report::Pipeline>> p;
    Tabella &c = *m_clienti_stampa;
    c.Refresh();
    p.push_back(report::tablePipeline(QStringLiteral("PP_CLIENTI"), c, true));
    // The callback keeps a plain pointer to the pipeline owned by the returned vector. Moving the
    // vector does not move the pipeline itself, but the caller must keep it alive for as long as
    // the rows are traversed.
    righe.traversal = [this, clienti = p.back().get()](report::Pipeline &) {
        // Negative values become 0 before the cast, since -1 as unsigned would turn into a huge
        // record number. With 120 customers, 120 is reached, while 0 and 121 disable the pipeline
        // for that row instead of leaving the previous customer in view.
        const uint32_t r = uint32_t(std::max<int64_t>(0, Righe().getInteger("RECCLI")));
        clienti->enabled = r > 0 && r <= m_clienti_stampa->RecCount();
        if (clienti->enabled)
            m_clienti_stampa->Go(r);
    };
    return p;
}

// Builds the layout from the common heading plus this report's own bands. The pipeline names are
// those sought by Prepara_stampa and Pipeline_stampa, and the fields of PP_STAMPA are those
// written by Scrivi_cliente, so a renamed field has to change here too. Totals are wider than
// their columns but end at the same right edge: TMD runs from 73 for 22, its total from 66 for 29,
// both ending at 95.
QByteArray TFM_SSORDCVDI::Layout_interno()
{
    return (Testa_layout_residui(
                {.report = QStringLiteral("Ordini Clienti - Valori disponibili"),
                 .pipeline = QStringLiteral(
                     R"~( <pipeline name="PP_STAMPA" fields="MMCC,SSSS,CLIENTE,LOCALITA,CATEGORIA,STATUS,RECCLI,CONSEGNA,TMD,QTA,TME,QTAEVA,TFT,TFU,TSA,TFT1,TFT2,DESCCLI"/>
 <pipeline name="PP_CLIENTI" fields="MMCC,SSSS,RAG_SOC,INDIRIZZO,CAP,LOCALITA,PROVINCIA,TELEFONO"/>
)~"),
                 .altezza = QStringLiteral("44"),
                 .lista = QStringLiteral("VALORI DISPONIBILI"),
                 .x = QStringLiteral("140"),
                 .w = QStringLiteral("100")}) +
            QStringLiteral(R"~(  <label name="LBS_DISPONIBILE" x="73" y="34" w="44" h="4.5" bold="1" align="center">
   <text>MERCE DISPONIBILE</text>
  </label>
  <label name="LBS_EVADERE" x="118" y="34" w="44" h="4.5" bold="1" align="center">
   <text>MERCE DA EVADERE</text>
  </label>
  <label name="LBS_SALDO" x="163" y="34" w="22" h="4.5" bold="1" align="right">
   <text>SALDO</text>
  </label>
  <label name="LBS_FATTURATO" x="186" y="34" w="91" h="4.5" bold="1" align="center">
   <text>FATTURATO</text>
  </label>
  <label name="LBS_CLIENTE" x="0" y="38.5" w="72" h="4.5" bold="1">
   <text>CLIENTE</text>
  </label>
  <label name="LBS_TMD" x="73" y="38.5" w="22" h="4.5" bold="1" align="right">
   <text>Valore</text>
  </label>
  <label name="LBS_QTA" x="96" y="38.5" w="21" h="4.5" bold="1" align="right">
   <text>Qtà</text>
  </label>
  <label name="LBS_TME" x="118" y="38.5" w="22" h="4.5" bold="1" align="right">
   <text>Valore</text>
  </label>
  <label name="LBS_QTAEVA" x="141" y="38.5" w="21" h="4.5" bold="1" align="right">
   <text>Qtà</text>
  </label>
  <label name="LBS_TSA" x="163" y="38.5" w="22" h="4.5" bold="1" align="right">
   <text>Contabile</text>
  </label>
  <label name="LBS_ANNO" x="186" y="38.5" w="22" h="4.5" bold="1" align="right">
   <text></text>
  </label>
  <label name="LBS_TFU" x="209" y="38.5" w="22" h="4.5" bold="1" align="right">
   <text>Ultimi 3 mesi</text>
  </label>
  <label name="LBS_ANNO1" x="232" y="38.5" w="22" h="4.5" bold="1" align="right">
   <text></text>
  </label>
  <label name="LBS_ANNO2" x="255" y="38.5" w="22" h="4.5" bold="1" align="right">
   <text></text>
  </label>
  <line name="LN_TESTA" x="0" y="43.5" w="277" h="0.3"/>
 </band>
 <band kind="detail" height="9.5">
  <field name="DB_CODICE" x="0" y="0.3" w="16" h="4.5" expression="STR(PP_STAMPA.MMCC,4) + &quot;/&quot; + STRZERO(PP_STAMPA.SSSS,4)"/>
  <field name="DB_DESCCLI" x="17" y="0.3" w="55" h="4.5" pipeline="PP_STAMPA" field="DESCCLI"/>
  <field name="DB_TMD" x="73" y="0.3" w="22" h="4.5" align="right" pipeline="PP_STAMPA" field="TMD" format="#,0.00" blankWhenZero="1"/>
  <field name="DB_QTA" x="96" y="0.3" w="21" h="4.5" align="right" pipeline="PP_STAMPA" field="QTA" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_TME" x="118" y="0.3" w="22" h="4.5" align="right" pipeline="PP_STAMPA" field="TME" format="#,0.00" blankWhenZero="1"/>
  <field name="DB_QTAEVA" x="141" y="0.3" w="21" h="4.5" align="right" pipeline="PP_STAMPA" field="QTAEVA" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_TSA" x="163" y="0.3" w="22" h="4.5" align="right" pipeline="PP_STAMPA" field="TSA" format="#,0.00" blankWhenZero="1"/>
  <field name="DB_TFT" x="186" y="0.3" w="22" h="4.5" align="right" pipeline="PP_STAMPA" field="TFT" format="#,0.00" blankWhenZero="1"/>
  <field name="DB_TFU" x="209" y="0.3" w="22" h="4.5" align="right" pipeline="PP_STAMPA" field="TFU" format="#,0.00" blankWhenZero="1"/>
  <field name="DB_TFT1" x="232" y="0.3" w="22" h="4.5" align="right" pipeline="PP_STAMPA" field="TFT1" format="#,0.00" blankWhenZero="1"/>
  <field name="DB_TFT2" x="255" y="0.3" w="22" h="4.5" align="right" pipeline="PP_STAMPA" field="TFT2" format="#,0.00" blankWhenZero="1"/>
  <field name="DB_LOCALITA" x="17" y="4.8" w="55" h="4.5" size="7" pipeline="PP_STAMPA" field="LOCALITA"/>
  <label name="LBS_CONSEGNA" x="73" y="4.8" w="22" h="4.5" size="7">
   <text>Consegna</text>
  </label>
  <field name="DB_CONSEGNA" x="96" y="4.8" w="21" h="4.5" size="7" pipeline="PP_STAMPA" field="CONSEGNA" blankWhenZero="1"/>
  <field name="DB_CATSTA" x="118" y="4.8" w="44" h="4.5" size="7" expression="&quot;Cat. &quot; + TRIM(PP_STAMPA.CATEGORIA) + &quot;  St. &quot; + TRIM(PP_STAMPA.STATUS)"/>
 </band>
 <band kind="summary" height="9">
  <line name="LN_TOTALE" x="73" y="1" w="204" h="0.3"/>
  <label name="LBS_TOTALI" x="17" y="2" w="40" h="5" bold="1">
   <text>Totali</text>
  </label>
  <calc name="CL_TMD" x="66" y="2" w="29" h="5" bold="1" align="right" pipeline="PP_STAMPA" field="TMD" format="#,0.00" calc="sum" reset="report"/>
  <calc name="CL_TME" x="111" y="2" w="29" h="5" bold="1" align="right" pipeline="PP_STAMPA" field="TME" format="#,0.00" calc="sum" reset="report"/>
  <calc name="CL_TFT" x="179" y="2" w="29" h="5" bold="1" align="right" pipeline="PP_STAMPA" field="TFT" format="#,0.00" calc="sum" reset="report"/>
  <calc name="CL_TFU" x="202" y="2" w="29" h="5" bold="1" align="right" pipeline="PP_STAMPA" field="TFU" format="#,0.00" calc="sum" reset="report"/>
  <calc name="CL_TFT1" x="225" y="2" w="29" h="5" bold="1" align="right" pipeline="PP_STAMPA" field="TFT1" format="#,0.00" calc="sum" reset="report"/>
  <calc name="CL_TFT2" x="248" y="2" w="29" h="5" bold="1" align="right" pipeline="PP_STAMPA" field="TFT2" format="#,0.00" calc="sum" reset="report"/>
 </band>
</report>
)~"))
        .toUtf8();
}

} // namespace vorn
