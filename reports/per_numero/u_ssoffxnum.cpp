#include "reports/per_numero/u_ssoffxnum.h"

#include "reports/per_numero/lista_numero.h"
#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_documenti.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/officina/file_officina.h"
#include "lib/scrittori/file_fisso.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/ini/ini_file.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/expr.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/message_flags.h"

#include <QEvent>

#include <algorithm>
#include <array>
#include <cmath>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace vorn {

TFM_SSOFFXNUM *FM_SSOFFXNUM = nullptr;

namespace {

const QString kImporto_schede = QStringLiteral("@ZE 9.999.999.999,99");
const QString kCausali_officina_xbase = QStringLiteral("UPPER(TIPO)=\"T\"");
const QString kCausali_officina_sql = QStringLiteral("UPPER(TIPO)='T'");
const QString kTipiLavoro = QStringLiteral("TGRMUPA");
const QString kTitolo_trasferimento = QStringLiteral(" Trasferimento dati ");

// One attendance line: number, the date columns, the account, the name (cut
// to its 30 columns, as the sheet form writes it), the flag, the closing date;
// control characters become blanks.
std::vector<Colonna_fissa> Piano_presenze()
{
    using T = Colonna_fissa::Tipo;
    const auto zeri = [](int w) {
        return Colonna_fissa{
            .larghezza = w, .tipo = T::Numero, .allineamento = Allineamento_fisso::Destra, .riempimento = u'0'};
    };
    return {zeri(6),
            {.larghezza = 8, .tipo = T::Data, .formato_data = QStringLiteral("yyyyMMdd")},
            zeri(4),
            zeri(4),
            {.larghezza = 30, .tronca = true},
            {.larghezza = 1},
            {.larghezza = 8, .tipo = T::Data, .formato_data = QStringLiteral("yyyyMMdd")}};
}

// A sheet's stored labour time as minutes: unchanged when the workshop
// keeps minutes, else hours with two decimals whose d become INT(d x 0.6)
// minutes (at most 59).
int minuti_scheda(double valore, bool in_minuti)
{
    if (in_minuti)
        return int(valore);
    const long long centesimi = std::llround(valore * 100.0);
    return int(centesimi / 100) * 60 + std::min(59, int(double(centesimi % 100) * 0.6));
}

// Minutes as hours, a comma and two digits of minutes; 0 blank.
QString testo_minuti(int minuti)
{
    return minuti <= 0 ? QString() : QStringLiteral("%1,%2").arg(minuti / 60).arg(minuti % 60, 2, 10, QChar(u'0'));
}

const char *const kCampi_riepilogo[] = {"TIPO",      "NUMERO",      "MANODOPERA", "ALTRO",  "IMPONIBILE",
                                        "FATTURATO", "DAFATTURARE", "OREMAN",     "ORELAV", "MEDIA"};

// The summary band's figures by kind, printed with "Riepilogo finale".
QString riepilogo_tipi()
{
    QString x = QStringLiteral("  <subreport name=\"PSR_RIEPILOGO\" x=\"0\" y=\"8\" w=\"270\" h=\"40\">\n"
                               "   <subreport-template pipeline=\"PP_RIEPILOGO\">\n"
                               "    <band kind=\"title\" height=\"15\">\n"
                               "     <label name=\"LBR_TITOLO\" x=\"0\" y=\"0\" w=\"60\" h=\"5\" bold=\"1\">"
                               "<text>RIEPILOGO</text></label>\n"
                               "     <label name=\"LBR_IMPORTI\" x=\"62\" y=\"5\" w=\"130\" h=\"4.5\" "
                               "align=\"center\"><text>I M P O R T I</text></label>\n"
                               "     <label name=\"LBR_TEMPI\" x=\"194\" y=\"5\" w=\"76\" h=\"4.5\" "
                               "align=\"center\"><text>T E M P O  D I  L A V O R A Z I O N E  :  ORE</text></label>\n");
    const struct
    {
        const char *titolo, *sotto;
        double x, w;
    } c[] = {{"", "", 0, 35},
             {"Numero", "Interventi", 36, 20},
             {"", "Manodopera", 62, 25},
             {"", "Altro", 88, 25},
             {"", "Imponibile", 114, 25},
             {"", "Fatturato", 140, 25},
             {"", "da Fatturare", 166, 26},
             {"", "manodopera", 194, 24},
             {"", "lavorate", 219, 24},
             {"", "media su interv.", 244, 26}};
    QString dettaglio;
    for (size_t i = 0; i < std::size(c); ++i) {
        const QString f = QString::fromLatin1(kCampi_riepilogo[i]);
        const QString destra = i == 0 ? QString() : QStringLiteral(" align=\"right\"");
        if (*c[i].titolo)
            x += QStringLiteral("     <label name=\"LBRT_%1\" x=\"%2\" y=\"5\" w=\"%3\" h=\"4.5\"%4><text>%5</text>"
                                "</label>\n")
                     .arg(f)
                     .arg(c[i].x)
                     .arg(c[i].w)
                     .arg(destra, QString::fromLatin1(c[i].titolo));
        if (*c[i].sotto)
            x += QStringLiteral("     <label name=\"LBRS_%1\" x=\"%2\" y=\"10\" w=\"%3\" h=\"4.5\"%4><text>%5</text>"
                                "</label>\n")
                     .arg(f)
                     .arg(c[i].x)
                     .arg(c[i].w)
                     .arg(destra, QString::fromLatin1(c[i].sotto));
        const bool importo = i >= 2 && i <= 6;
        dettaglio += QStringLiteral("     <field name=\"DBR_%1\" x=\"%2\" y=\"0\" w=\"%3\" h=\"4.5\"%4 "
                                    "pipeline=\"PP_RIEPILOGO\" field=\"%1\"%5/>\n")
                         .arg(f)
                         .arg(c[i].x)
                         .arg(c[i].w)
                         .arg(destra, importo  ? QStringLiteral(" format=\"#,0.00;-#,0.00; \"")
                                      : i == 1 ? QStringLiteral(" format=\"#0;-#0; \"")
                                               : QString());
    }
    return x + QStringLiteral("    </band>\n    <band kind=\"detail\" height=\"5\">\n") + dettaglio +
           QStringLiteral("    </band>\n   </subreport-template>\n  </subreport>\n");
}

} // namespace

struct TFM_SSOFFXNUM::Tabelle
{
    Tabella catalogo{QStringLiteral("TABM2")}, articoli{QStringLiteral("ARTICOLI")},
        causamag{QStringLiteral("CAUSAMAG")}, clienti{QStringLiteral("CLIENTI")}, condpag{QStringLiteral("CONDPAG")},
        meccani{QStringLiteral("MECCANI")}, officina{QStringLiteral("OFFICINA")}, offmov{QStringLiteral("OFFMOV")},
        tab_mag{QStringLiteral("TAB_MAG")}, pagamenti{QStringLiteral("_PAGXSCH")};
};

TFM_SSOFFXNUM::TFM_SSOFFXNUM(QWidget *owner)
    : Lista_griglie(
          owner,
          {.nome = QStringLiteral("FM_SSOFFXNUM"),
           .titolo = QStringLiteral(" Schede officina - Lista per Numero"),
           .esegui = QStringLiteral(" F10 - Visualizza")},
          {.modello = QStringLiteral("Officina - Lista per numero.RTM"),
           .attesa = QStringLiteral(" Selezione Schede Officina in corso ..."),
           .errore_sql = QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL Documenti.\nFine Lavoro.\n\n"),
           .titolo_excel = QStringLiteral("Lista Schede Officina"),
           .margini = true,
           .interno = &TFM_SSOFFXNUM::Layout_interno},
          {.genere = Genere::Pagine,
           .pagina = QStringLiteral("Lista Schede"),
           .raggruppa = QStringLiteral("le schede")}),
      m_t(std::make_unique<Tabelle>())
{
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la Visualizzazione"));
    TB_PRINT->setText(QStringLiteral(" Esegue la stampa"));
    std::tie(TB_RAGGRUPPA, TB_ESPANDE) =
        Comandi_gruppi("TB_RAGGRUPPA", "TB_ESPANDE", QStringLiteral(" Ripristino dati in corso ..."));
    TB_RAGGRUPPA->setToolTip(QStringLiteral("Raggruppa il dettaglio"));
    TB_ESPANDE->setToolTip(QStringLiteral("Espande il dettaglio"));
    TB_TARVIX =
        Comando("TB_TARVIX", QStringLiteral(" Esporta vs Tarvix"), QStringLiteral("Esporta le schede chiuse a Tarvix"));
    connect(TB_TARVIX, &QToolButton::clicked, this, [this] { TB_TARVIXClick(); });

    m_documenti = std::make_unique<Selezione_documenti>(
        dxTS_DATI, [this](const QString &t, std::initializer_list<QWidget *> c) { Riga(t, c); });
    const auto codice = [this](const char *nome, const QString &titolo, int n) {
        auto *e = new ui::CodeEdit(dxTS_DATI, QString::fromLatin1(nome), n);
        Riga(titolo, {e});
        return e;
    };
    const auto combo = [this](const char *nome, const QStringList &voci) {
        auto *c = new ui::ComboBox(dxTS_DATI, QString::fromLatin1(nome));
        c->addItems(voci);
        return c;
    };
    ED_SIGLA = codice("ED_SIGLA", QStringLiteral("Sigla"), 3);
    CB_STATO = combo("CB_STATO", {QStringLiteral("Tutte"), QStringLiteral("Aperte"), QStringLiteral("Fatturate"),
                                  QStringLiteral("Chiuse/Annullate")});
    Riga(QStringLiteral("Stato"), {CB_STATO});
    AE_CODCAUSA = Numero("AE_CODCAUSA", 3);
    BTR_CAUSALE = new ui::LookupButton(dxTS_DATI, QStringLiteral("BTR_CAUSALE"));
    BTR_CAUSALE->setToolTip(QStringLiteral("Ricerca la causale"));
    LB_D_CAUSALE = Descrizione("LB_D_CAUSALE");
    connect(BTR_CAUSALE, &QToolButton::clicked, this, [this] { Uscita_campo(BTR_CAUSALE, true); });
    Riga(QStringLiteral("Causale"), {AE_CODCAUSA, BTR_CAUSALE, LB_D_CAUSALE});
    CB_TIPOLISTA = combo("CB_TIPOLISTA", {QStringLiteral("Riepilogativa"), QStringLiteral("Dettagliata")});
    Riga(QStringLiteral("Tipo lista"), {CB_TIPOLISTA});
    CB_ORDINAMENTO =
        combo("CB_ORDINAMENTO",
              {QStringLiteral("Numero e Data"), QStringLiteral("Data e Numero"), QStringLiteral("Sigla, Numero e Data"),
               QStringLiteral("Cliente, Numero e Data"), QStringLiteral("Causale, Numero e Data"),
               QStringLiteral("Tipo intervento, Numero e Data"), QStringLiteral("Data Consegna, Numero e Data"),
               QStringLiteral("Marca, Numero e Data"), QStringLiteral("Data Revisione, Numero e Data")});
    // The picture beside the sorting switches the OFFISCHE.TXT run, as a
    // double click on the label does.
    JvImageSquare15 = new ui::ToolButton(QStringLiteral("T"), dxTS_DATI, QStringLiteral("JvImageSquare15"));
    JvImageSquare15->setToolTip(QStringLiteral("Generazione file schede"));
    JvImageSquare15->setFocusPolicy(Qt::NoFocus);
    connect(JvImageSquare15, &QToolButton::clicked, this, [this] { Label4DblClick(); });
    Riga(QStringLiteral("Tipo ordinamento"), {CB_ORDINAMENTO, Image4, JvImageSquare15});
    Campi_cliente(&m_t->clienti);
    AE_MECCANICO = Numero("AE_MECCANICO", 2);
    BTR_MECCANICO = new ui::LookupButton(dxTS_DATI, QStringLiteral("BTR_MECCANICO"));
    BTR_MECCANICO->setToolTip(QStringLiteral("Ricerca il meccanico"));
    LB_D_MECCANICO = Descrizione("LB_D_MECCANICO");
    connect(BTR_MECCANICO, &QToolButton::clicked, this, [this] { Cerca_meccanico(true); });
    Riga(QStringLiteral("Meccanico"), {AE_MECCANICO, BTR_MECCANICO, LB_D_MECCANICO});
    CB_T_LAV =
        combo("CB_T_LAV", {QStringLiteral("Tutti"), QStringLiteral("Tagliando"), QStringLiteral("Garanzia"),
                           QStringLiteral("Riparazione"), QStringLiteral("Messa su strada"),
                           QStringLiteral("Gestione usato"), QStringLiteral("Preventivo"), QStringLiteral("Altro")});
    Riga(QStringLiteral("Tipo Intervento"), {CB_T_LAV});
    ED_TELAIO = codice("ED_TELAIO", QStringLiteral("Telaio"), 20);
    ED_TARGA = codice("ED_TARGA", QStringLiteral("Targa"), 10);
    ED_MARCA = codice("ED_MARCA", QStringLiteral("Marca"), 15);
    for (auto [e, nome, titolo] : {std::tuple{&ME_DATAINICON, "ME_DATAINICON", "Data consegna iniziale"},
                                   {&ME_DATAFINCON, "ME_DATAFINCON", "Data consegna finale"},
                                   {&ME_DATAINIREV, "ME_DATAINIREV", "Data revisione iniziale"},
                                   {&ME_DATAFINREV, "ME_DATAFINREV", "Data revisione finale"},
                                   {&ME_DATAINIDOC, "ME_DATAINIDOC", "Data chiusura iniziale"},
                                   {&ME_DATAFINDOC, "ME_DATAFINDOC", "Data chiusura finale"}}) {
        *e = Data(nome);
        Riga(QString::fromLatin1(titolo), {*e});
    }
    CB_REPORT = combo("CB_REPORT", {QStringLiteral("Disattiva"), QStringLiteral("Attiva")});
    Riga(QStringLiteral("Riepilogo finale"), {CB_REPORT});

    const QString g = QStringLiteral("DBG_LIS");
    const auto testo = [&g](const char *campo, const char *titolo, int banda, int larghezza, bool gruppo = false) {
        ui::GridColumn c = Colonna_lista(g, campo, QString::fromUtf8(titolo), banda, 'C', larghezza);
        c.canGroup = gruppo;
        return c;
    };
    const auto numero = [&g](const char *campo, const char *titolo, int banda, int larghezza, const char *picture) {
        ui::GridColumn c =
            Colonna_lista(g, campo, QString::fromUtf8(titolo), banda, 'N', larghezza, QString::fromLatin1(picture));
        c.canGroup = false;
        return c;
    };
    const auto data = [&g](const char *campo, const char *titolo, int banda, bool gruppo = true) {
        ui::GridColumn c = Colonna_lista(g, campo, QString::fromUtf8(titolo), banda, 'D', 80);
        c.canGroup = gruppo;
        return c;
    };
    const auto somma = [&g](const char *campo, const char *titolo) {
        ui::GridColumn c = Colonna_lista(g, campo, QString::fromUtf8(titolo), 10, 'N', 110, kImporto_schede);
        Piede_somma(c);
        return c;
    };
    std::vector<ui::GridColumn> lis{
        numero("NUMERO", "numero", 0, 60, "@ZE 999999"),
        testo("SIGLA", "sigla", 0, 45),
        data("DATA", "data", 0),
        testo("STATOOFF", "stato", 0, 110, true),
        numero("MMCC", "mc", 1, 40, "@ZE 9999"),
        numero("SSSS", "ss", 1, 40, "@ZE 9999"),
        testo("RAG_SOC", "ragione sociale", 1, 220, true),
        testo("MARCA", "marca", 2, 100, true),
        testo("MODELLO", "modello", 2, 100, true),
        testo("TELAIO", "telaio", 2, 140),
        testo("TARGA", "targa", 2, 80),
        numero("KM", "km", 2, 60, "@ZE 999999"),
        numero("ANNO", "anno", 2, 45, "@ZE 9999"),
        testo("NUMCARD", "n° card garanzia", 2, 100),
        data("DATACON", "consegna", 3),
        data("DATAREV", "revisione", 3),
        testo("TELEFONO", "casa", 4, 100, true),
        testo("TELUFF", "ufficio", 4, 100, true),
        testo("CELLULARE", "cellulare", 4, 100, true),
        testo("T_LAV", "codice", 5, 45),
        testo("TIPOLAV", "descrizione", 5, 120, true),
        testo("INCONVE1", "nota 1", 6, 160),
        testo("INCONVE2", "nota 2", 6, 160),
        testo("INCONVE3", "nota 3", 6, 160),
        testo("LAVORI1", "nota 1", 7, 160),
        testo("LAVORI2", "nota 2", 7, 160),
        testo("LAVORI3", "nota 3", 7, 160),
        numero("PAGAMENTO", "codice", 8, 50, "@ZE 999"),
        testo("DESCCOND", "descrizione", 8, 200),
        Colonna_senza_zeri(g, "SCONTO1", QStringLiteral("1"), 9, 45, QStringLiteral("@ZE 99,99")),
        Colonna_senza_zeri(g, "SCONTO2", QStringLiteral("2"), 9, 45, QStringLiteral("@ZE 99,99")),
        Colonna_senza_zeri(g, "SCONTOPAG", QStringLiteral("pagam."), 9, 50, QStringLiteral("@ZE 99,99")),
        somma("TIMP", "imponibile"),
        somma("TMD", "manodopera"),
        numero("MECCANICO", "codice", 11, 50, "@ZE 9999"),
        testo("NOMINATIVO", "nominativo", 11, 160, true),
        numero("NUMDOC", "numero", 12, 60, "@ZE 999999"),
        data("DATADOC", "data", 12, false),
        numero("CODCAUSA", "causale", 13, 50, "@ZE 999")};
    for (int i : {29, 30, 31})
        lis[size_t(i)].canGroup = false;
    // The causal is not among the document columns: it groups.
    lis.back().canGroup = true;
    lis[0].footerSummary = lis[0].groupSummary = ui::Summary::Count;
    const QString d = QStringLiteral("DBG_OFF");
    std::vector<ui::GridColumn> det = Colonne_righe(d);
    for (ui::GridColumn &c : std::vector<ui::GridColumn>{
             Colonna_lista(d, "GARANZIA", QStringLiteral("Garanzia"), 1, 'C', 60),
             Colonna_senza_zeri(d, "SCONTO1", QStringLiteral("1"), 2, 45, QStringLiteral("@ZE 99,99")),
             Colonna_senza_zeri(d, "SCONTO2", QStringLiteral("2"), 2, 45, QStringLiteral("@ZE 99,99")),
             Colonna_senza_zeri(d, "SCONTOLIST", QStringLiteral("listino"), 2, 50, QStringLiteral("@ZE 99,99")),
             Colonna_lista(d, "ORE", QStringLiteral("Ore lavorate"), 3, 'N', 80, QStringLiteral("@ZE 999,99"))})
        det.push_back(std::move(c));
    std::vector<ui::GridBand> bande;
    for (const char *b : {"Lista SCHEDE OFFICINA", "CLIENTE", "MEZZO", "DATA", "TELEFONI CLIENTE", "TIPO INTERVENTO",
                          "NOTE SU INTERVENTO", "DESCRIZIONE DEI LAVORI", "PAGAMENTO", "% SCONTO", "TOTALE",
                          "MECCANICO", "DOCUMENTO", ""})
        bande.push_back({QString::fromLatin1(b)});
    Imposta_griglie(
        std::make_unique<Lista_selezione>(Pagina_griglie(), g, std::move(lis), std::move(bande)),
        std::make_unique<Lista_selezione>(Pagina_griglie(), d, std::move(det),
                                          std::vector<ui::GridBand>{{QStringLiteral("Codici di Magazzino"), true},
                                                                    {QString()},
                                                                    {QStringLiteral("% SCONTI")},
                                                                    {QString()}}));
    Imposta_dettaglio_stampa({.tabella = &m_t->offmov,
                              .pipeline = QStringLiteral("PP_OFFMOV"),
                              .chiave =
                                  [](const SqlRowSet &r) {
                                      return Lista_numero::Chiave_numero_data(r) +
                                             Numero_con_spazi(r.getInteger("CODCAUSA"), 3);
                                  },
                              .sottoreport = QStringLiteral("PSR_OFFMOV")});
    // A double click on "Tipo ordinamento" switches the OFFISCHE.TXT run too.
    for (QLabel *l : dxTS_DATI->findChildren<QLabel *>())
        if (l->text() == u"Tipo ordinamento") {
            l->setObjectName(QStringLiteral("Label4"));
            l->installEventFilter(this);
        }
    resize(1100, 660);
}

TFM_SSOFFXNUM::~TFM_SSOFFXNUM() = default;

QByteArray TFM_SSOFFXNUM::Layout_interno()
{
    const QByteArray l = Lista_numero::Layout_lista_numero(
        {.titolo = QStringLiteral("LISTA SCHEDE OFFICINA"),
         .pipeline = QStringLiteral(
             R"( <pipeline name="PP_STAMPA" fields="NUMERO,DATA,SIGLA,CODCAUSA,MMCC,SSSS,RAG_SOC,MODELLO,TELAIO,TARGA,TIPOLAV,STATOOFF,DATACON,TIMP"/>
 <pipeline name="PP_OFFMOV" fields="ARTICOLO,DESC,UM,IVA,QTA,ORE,PREZZO,SCONTO1,SCONTO2,SCONTOLIST,IMPORTO,GARANZIA"/>
)"),
         .dettaglio = QStringLiteral(R"~( <band kind="detail" height="6">
  <field name="DB_NUMERO" x="0" y="0" w="12" h="5" pipeline="PP_STAMPA" field="NUMERO" format="#0"/>
  <field name="DB_DATA" x="13" y="0" w="19" h="5" pipeline="PP_STAMPA" field="DATA"/>
  <field name="DB_SIGLA" x="33" y="0" w="8" h="5" pipeline="PP_STAMPA" field="SIGLA"/>
  <field name="DB_CODCAUSA" x="42" y="0" w="7" h="5" align="right" pipeline="PP_STAMPA" field="CODCAUSA" format="#0;-#0; "/>
  <field name="DB_MMCC" x="50" y="0" w="8" h="5" align="right" pipeline="PP_STAMPA" field="MMCC" format="#0;-#0; "/>
  <field name="DB_SSSS" x="59" y="0" w="8" h="5" align="right" pipeline="PP_STAMPA" field="SSSS" format="#0;-#0; "/>
  <field name="DB_RAG_SOC" x="68" y="0" w="50" h="5" pipeline="PP_STAMPA" field="RAG_SOC"/>
  <field name="DB_MODELLO" x="119" y="0" w="25" h="5" pipeline="PP_STAMPA" field="MODELLO"/>
  <field name="DB_TELAIO" x="145" y="0" w="30" h="5" pipeline="PP_STAMPA" field="TELAIO"/>
  <field name="DB_TARGA" x="176" y="0" w="16" h="5" pipeline="PP_STAMPA" field="TARGA"/>
  <field name="DB_TIPOLAV" x="193" y="0" w="24" h="5" pipeline="PP_STAMPA" field="TIPOLAV"/>
  <field name="DB_STATOOFF" x="218" y="0" w="25" h="5" pipeline="PP_STAMPA" field="STATOOFF"/>
  <field name="DB_DATACON" x="244" y="0" w="19" h="5" pipeline="PP_STAMPA" field="DATACON"/>
  <field name="DB_TIMP" x="264" y="0" w="26" h="5" align="right" pipeline="PP_STAMPA" field="TIMP" format="#,0.00"/>
  <subreport name="PSR_OFFMOV" x="10" y="5.5" w="270" h="0.5">
   <subreport-template pipeline="PP_OFFMOV">
    <band kind="title" height="8.5">
)~") +
                      Lista_numero::Etichette_colonne({{"ARTICOLO", 0, 0, 32},
                                                       {"Tempo", 153, 0, 14, true},
                                                       {"% Sconti", 193, 0, 32},
                                                       {"Codice", 0, 4, 32},
                                                       {"Descrizione", 33, 4, 80},
                                                       {"um", 114, 4, 8},
                                                       {"Iva", 123, 4, 8},
                                                       {"Qta' ", 132, 4, 20, true},
                                                       {"lavor.", 153, 4, 14, true},
                                                       {"Prezzo", 168, 4, 24, true},
                                                       {"1", 193, 4, 10, true},
                                                       {"2", 204, 4, 10, true},
                                                       {"list.", 215, 4, 10, true},
                                                       {"Importo", 226, 4, 26, true}},
                                                      0, "LBS_M_TESTA") +
                      QStringLiteral(R"~(    </band>
    <band kind="detail" height="5">
     <field name="DB_M_ARTICOLO" x="0" y="0" w="32" h="4.5" pipeline="PP_OFFMOV" field="ARTICOLO"/>
     <field name="DB_M_DESC" x="33" y="0" w="80" h="4.5" stretch="1" pipeline="PP_OFFMOV" field="DESC"/>
     <field name="DB_M_UM" x="114" y="0" w="8" h="4.5" pipeline="PP_OFFMOV" field="UM"/>
     <field name="DB_M_IVA" x="123" y="0" w="8" h="4.5" pipeline="PP_OFFMOV" field="IVA"/>
     <field name="DB_M_QTA" x="132" y="0" w="20" h="4.5" align="right" pipeline="PP_OFFMOV" field="QTA" format="#0.###"/>
     <field name="DB_M_ORE" x="153" y="0" w="14" h="4.5" align="right" pipeline="PP_OFFMOV" field="ORE" format="#0.00;-#0.00; "/>
     <field name="DB_M_PREZZO" x="168" y="0" w="24" h="4.5" align="right" pipeline="PP_OFFMOV" field="PREZZO" format="#,0.0000"/>
     <field name="DB_M_SCONTO1" x="193" y="0" w="10" h="4.5" align="right" pipeline="PP_OFFMOV" field="SCONTO1" format="#0.00;-#0.00; "/>
     <field name="DB_M_SCONTO2" x="204" y="0" w="10" h="4.5" align="right" pipeline="PP_OFFMOV" field="SCONTO2" format="#0.00;-#0.00; "/>
     <field name="DB_M_SCONTOLIST" x="215" y="0" w="10" h="4.5" align="right" pipeline="PP_OFFMOV" field="SCONTOLIST" format="#0.00;-#0.00; "/>
     <field name="DB_M_IMPORTO" x="226" y="0" w="26" h="4.5" align="right" pipeline="PP_OFFMOV" expression="IIF(UPPER(TRIM(PP_OFFMOV.GARANZIA)) == &quot;S&quot;, &quot;garanzia&quot;, TRANSFORM(PP_OFFMOV.IMPORTO, &quot;@E 9.999.999.999,99&quot;))"/>
    </band>
   </subreport-template>
  </subreport>
 </band>
)~"),
         .totali = {QStringLiteral("TIMP")},
         .x = {200, 264, 0, 0},
         .intestazione = Lista_numero::Intestazione_colonne({{"SCHEDA", 0, 0, 41},
                                                             {"Tipo", 193, 0, 24},
                                                             {"Totale", 264, 0, 26, true},
                                                             {"num.", 0, 4, 12},
                                                             {"data", 13, 4, 19},
                                                             {"sigla", 33, 4, 8},
                                                             {"cs.", 42, 4, 7, true},
                                                             {"mc", 50, 4, 8, true},
                                                             {"ssss", 59, 4, 8, true},
                                                             {"ragione sociale", 68, 4, 50},
                                                             {"Modello", 119, 4, 25},
                                                             {"Telaio", 145, 4, 30},
                                                             {"Targa", 176, 4, 16},
                                                             {"Intervento", 193, 4, 24},
                                                             {"stato", 218, 4, 25},
                                                             {"consegna", 244, 4, 19},
                                                             {"impon.", 264, 4, 26, true}},
                                                            8.5),
         .altezza_intestazione = 10,
         .riepilogo = riepilogo_tipi()});
    QString x = QString::fromUtf8(l);
    QStringList campi;
    for (const char *c : kCampi_riepilogo)
        campi << QString::fromLatin1(c);
    x.replace(QStringLiteral(" <pipeline name=\"PP_OFFMOV\""),
              QStringLiteral(" <pipeline name=\"PP_RIEPILOGO\" fields=\"%1\"/>\n <pipeline name=\"PP_OFFMOV\"")
                  .arg(campi.join(u',')));
    x.replace(QStringLiteral("<band kind=\"summary\" height=\"8\">"),
              QStringLiteral("<band kind=\"summary\" height=\"50\">"));
    return x.toUtf8();
}

bool TFM_SSOFFXNUM::formShow()
{
    const QString area = Sessione_corrente().Area_comune_2;
    if (!Crea_tabella_lavoro(m_t->pagamenti, Tabella_lavoro_pagamenti(area, QStringLiteral("_PAGXSCH.DBF"))))
        return false;
    if (!Apri_archivi(false,
                      {&Ditta(), &m_t->articoli, &m_t->causamag, &m_t->clienti, &m_t->condpag, &m_t->meccani,
                       &m_t->officina, &m_t->offmov, &m_t->tab_mag},
                      {}, m_t->catalogo, true))
        return false;
    try {
        if (!Apri_file_tabella(m_t->pagamenti, true, QStringLiteral("_PAGXSCH.DBF"), {}, area, true))
            return false;
        Copia_pagamenti(m_t->pagamenti, m_t->condpag);
    } catch (const TableError &e) {
        m_t->pagamenti.Close();
        Mostra_errore_tabella(e);
        return false;
    }
    // The statement reads the work table's file.
    m_t->pagamenti.Close();
    m_t->condpag.Close();
    m_t->tab_mag.GoTop();
    m_minuti = !m_t->tab_mag.Eof() && m_t->tab_mag.GetTrimString("TIPOMAN").toUpper() == u"M";
    m_t->tab_mag.Close();
    // The attendance folder: only one that exists.
    const QString ini = QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/M_GESOFF.ini"));
    m_cartella = IniFile::read(ini.toStdString(), QStringLiteral("AREA"), QStringLiteral("AREA")).trimmed();
    if (!m_cartella.isEmpty() && !QFileInfo(m_cartella).isDir())
        m_cartella.clear();
    Azzera_variabili();
    return true;
}

void TFM_SSOFFXNUM::Azzera_variabili()
{
    {
        const QSignalBlocker b1(CB_TIPOLISTA), b2(CB_ORDINAMENTO), b3(CB_STATO), b4(CB_T_LAV), b5(CB_REPORT);
        Lista_griglie::Azzera_variabili();
    }
    m_genera = false;
    if (m_t->offmov.IsOpen())
        m_t->offmov.ClearScope();
    if (m_t->officina.IsOpen())
        m_documenti->Azzera(m_t->officina);
    for (QLineEdit *e :
         std::initializer_list<QLineEdit *>{ED_SIGLA, ED_TELAIO, ED_TARGA, ED_MARCA, AE_CODCAUSA, AE_MECCANICO})
        e->clear();
    LB_D_CAUSALE->setText(QString());
    LB_D_MECCANICO->setText(QString());
    for (ui::DateEdit *e : {ME_DATAINICON, ME_DATAFINCON, ME_DATAINIREV, ME_DATAFINREV, ME_DATAINIDOC, ME_DATAFINDOC})
        e->setDate({});
    for (QComboBox *c : {CB_STATO, CB_TIPOLISTA, CB_ORDINAMENTO, CB_T_LAV, CB_REPORT})
        c->setCurrentIndex(0);
    for (ui::ToolButton *b : {TB_RAGGRUPPA, TB_ESPANDE, TB_TARVIX})
        Mostra_comando(b, false);
    ME_DATAELAB->setDate(Oggi());
    ME_DATAELAB->setFocus();
}

void TFM_SSOFFXNUM::Cerca_meccanico(bool lista)
{
    Cerca_codice_numerico(AE_MECCANICO, LB_D_MECCANICO, lista,
                          [this](int codice, QString &d, int &trovato, bool elenco) {
                              Tabella &m = m_t->meccani;
                              m.Refresh();
                              trovato = 0;
                              if (!elenco && codice > 0 && uint32_t(codice) <= m.RecCount()) {
                                  m.Go(uint32_t(codice));
                                  if (!m.IsDeleted()) {
                                      d = m.GetTrimString("NOMINATIVO");
                                      trovato = codice;
                                  }
                                  return trovato;
                              }
                              if (!elenco)
                                  return 0;
                              m.SetOrder(1);
                              if (codice > 0 && uint32_t(codice) <= m.RecCount())
                                  m.Go(uint32_t(codice));
                              else
                                  m.GoTop();
                              // The name first, then the code.
                              std::vector<Colonna_lista_generica> colonne = Colonne_nominativi();
                              std::reverse(colonne.begin(), colonne.end());
                              if (Apri_lista(m, {.titolo = QStringLiteral("Meccanici"), .colonne = colonne})) {
                                  d = m.GetTrimString("NOMINATIVO");
                                  trovato = int(m.RecNo());
                              }
                              return trovato;
                          });
}

void TFM_SSOFFXNUM::Uscita_campo(QWidget *w, bool cambiato)
{
    if (w == AE_CODCAUSA || w == BTR_CAUSALE) {
        const bool lista = w == BTR_CAUSALE;
        if (!lista && !cambiato)
            return;
        Cerca_codice_numerico(
            AE_CODCAUSA, LB_D_CAUSALE, lista, [this](int codice, QString &d, int &trovato, bool elenco) {
                trovato =
                    Cerca_causale(codice, d, elenco, &m_t->causamag, kCausali_officina_xbase, kCausali_officina_sql);
                return trovato;
            });
        return;
    }
    if (w == AE_MECCANICO && cambiato)
        Cerca_meccanico(false);
}

bool TFM_SSOFFXNUM::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    if (w == ME_DATAFINDOC && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        ME_DATAELAB->setFocus();
        return true;
    }
    return Lista_griglie::inputKeyDown(w, e);
}

bool TFM_SSOFFXNUM::Controlli()
{
    if (!m_documenti->Controlli())
        return false;
    const QDate da = ME_DATAINIDOC->date(), a = ME_DATAFINDOC->date();
    if (da.isValid() != a.isValid()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNella selezione per data chiusura bisogna specificare sia "
                                        "la\ndata iniziale che quella finale."));
        ME_DATAINIDOC->setFocus();
        return false;
    }
    m_chiusura_da = da;
    m_chiusura_a = a;
    return true;
}

void TFM_SSOFFXNUM::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    Parametri_sql p;
    Condizioni_sql c(p);
    m_documenti->Condizioni(c, QStringLiteral("OFFICINA"));
    // Delivery and revision: no start is none, no end is 31.12.2099.
    for (auto [campo, da, a] : {std::tuple{"OFFICINA.DATACON", ME_DATAINICON, ME_DATAFINCON},
                                {"OFFICINA.DATAREV", ME_DATAINIREV, ME_DATAFINREV}}) {
        const QDate fine = a->date().isValid() ? a->date() : QDate(2099, 12, 31);
        Date_come_scritte(c, p, QString::fromLatin1(campo), da->date(), fine);
    }
    if (m_chiusura_da.isValid() && m_chiusura_a.isValid())
        Date_come_scritte(c, p, QStringLiteral("OFFICINA.DATADOC"), m_chiusura_da, m_chiusura_a);
    for (auto [campo, e] :
         {std::pair{"SIGLA", ED_SIGLA}, {"TELAIO", ED_TELAIO}, {"TARGA", ED_TARGA}, {"MARCA", ED_MARCA}})
        if (const QString t = e->text().trimmed().toUpper(); !t.isEmpty())
            c.Fissa(QStringLiteral("UPPER(OFFICINA.%1)=").arg(QLatin1String(campo)) + p.Testo(t));
    if (const int s = CB_STATO->currentIndex(); s >= 1 && s <= 3)
        c.Fissa(QStringLiteral("UPPER(OFFICINA.STATO)='%1'").arg(QStringLiteral("AFS").at(s - 1)));
    if (const int k = Stringa_in_intero(AE_CODCAUSA->text()); k > 0)
        c.Uguale_intero(QStringLiteral("OFFICINA.CODCAUSA"), k);
    if (Mmcc() > 0 && Ssss() > 0) {
        c.Uguale_intero(QStringLiteral("OFFICINA.MMCC"), Mmcc());
        c.Uguale_intero(QStringLiteral("OFFICINA.SSSS"), Ssss());
    }
    // The mechanic's own sheets and those he has working time on, once.
    if (const int m = Stringa_in_intero(AE_MECCANICO->text()); m > 0)
        c.Fissa(QStringLiteral("((OFFICINA.MECCANICO=%1) OR EXISTS (SELECT 1 FROM OFFTEMPO TEMPI WHERE "
                               "TEMPI.NUMERO=OFFICINA.NUMERO AND TEMPI.MECCANICO=%2))")
                    .arg(p.Intero(m), p.Intero(m)));
    if (const int t = CB_T_LAV->currentIndex(); t >= 1 && t <= 7)
        c.Fissa(QStringLiteral("UPPER(OFFICINA.T_LAV)='%1'").arg(kTipiLavoro.at(t - 1)));
    sql = QStringLiteral(
              "SELECT OFFICINA.*, CLIENTI.TELEFONO, CLIENTI.TELUFF, CLIENTI.CELLULARE, "
              "UPPER(CLIENTI.RAG_SOC) AS RAG_SOC, MECCANI.NOMINATIVO, "
              "CASE WHEN UPPER(OFFICINA.STATO)='F' THEN 'Fatturata' WHEN UPPER(OFFICINA.STATO)='S' THEN "
              "'Chiusa/Annullata' ELSE 'Aperta' END AS STATOOFF, "
              "CASE WHEN UPPER(OFFICINA.T_LAV)='T' THEN 'Tagliando' WHEN UPPER(OFFICINA.T_LAV)='G' THEN 'Garanzia' "
              "WHEN UPPER(OFFICINA.T_LAV)='R' THEN 'Riparazione' WHEN UPPER(OFFICINA.T_LAV)='M' THEN "
              "'Messa su strada' WHEN UPPER(OFFICINA.T_LAV)='U' THEN 'Gestione usato' WHEN UPPER(OFFICINA.T_LAV)='P' "
              "THEN 'Preventivo' ELSE 'Altro' END AS TIPOLAV, CP.PAGAMENTO AS DESCCOND "
              "FROM OFFICINA OFFICINA "
              "LEFT OUTER JOIN CLIENTI CLIENTI ON ((OFFICINA.MMCC=CLIENTI.MMCC) AND (OFFICINA.SSSS=CLIENTI.SSSS)) "
              "LEFT OUTER JOIN _PAGXSCH CP ON (OFFICINA.PAGAMENTO=CP.CODICE) "
              "LEFT OUTER JOIN MECCANI MECCANI ON (OFFICINA.MECCANICO=MECCANI.CODICE) ") +
          c.Where();
    static const char *const ordini[] = {"OFFICINA.NUMERO,OFFICINA.DATA",
                                         "OFFICINA.DATA,OFFICINA.NUMERO",
                                         "OFFICINA.SIGLA,OFFICINA.NUMERO,OFFICINA.DATA",
                                         "RAG_SOC,OFFICINA.NUMERO,OFFICINA.DATA",
                                         "OFFICINA.CODCAUSA,OFFICINA.NUMERO,OFFICINA.DATA",
                                         "OFFICINA.T_LAV,OFFICINA.NUMERO,OFFICINA.DATA",
                                         "OFFICINA.DATACON,OFFICINA.NUMERO,OFFICINA.DATA",
                                         "OFFICINA.MARCA,OFFICINA.NUMERO,OFFICINA.DATA",
                                         "OFFICINA.DATAREV,OFFICINA.NUMERO,OFFICINA.DATA"};
    sql += QStringLiteral(" ORDER BY ") + QString::fromLatin1(ordini[std::clamp(CB_ORDINAMENTO->currentIndex(), 0, 8)]);
    valori = p.Valori();
}

std::vector<std::pair<QString, QString>> TFM_SSOFFXNUM::Etichette() const
{
    const auto tre = QStringLiteral("   ");
    QString uno = QStringLiteral("Da data : ") + m_documenti->ME_DATAINI->dateText() + QStringLiteral(" a data : ") +
                  m_documenti->ME_DATAFIN->dateText() + tre + QStringLiteral("Da numero : ") +
                  m_documenti->AE_NUMEROINI->text() + QStringLiteral(" a numero : ") +
                  m_documenti->AE_NUMEROFIN->text() + tre;
    if (ME_DATAINICON->date().isValid())
        uno += QStringLiteral("Da data consegna : ") + ME_DATAINICON->dateText() + tre;
    // An end of 31.12.2099 is no end.
    const auto fine = [](const ui::DateEdit *e) { return e->date().isValid() && e->date() != QDate(2099, 12, 31); };
    if (fine(ME_DATAFINCON))
        uno += QStringLiteral("a data consegna : ") + ME_DATAFINCON->dateText() + tre;
    if (ME_DATAINIREV->date().isValid())
        uno += QStringLiteral("Da data revisione : ") + ME_DATAINIREV->dateText() + tre;
    if (fine(ME_DATAFINREV))
        uno += QStringLiteral("a data revisione : ") + ME_DATAFINREV->dateText() + tre;
    if (m_chiusura_da.isValid())
        uno += QStringLiteral("Da data chiusura : ") + ME_DATAINIDOC->dateText() +
               QStringLiteral("  a data chiusura : ") + ME_DATAFINDOC->dateText() + tre;
    if (const QString s = ED_SIGLA->text().trimmed(); !s.isEmpty())
        uno += QStringLiteral("Sigla : ") + s + QStringLiteral("    ");
    uno += QStringLiteral("Stato : ") + CB_STATO->currentText() + tre + QStringLiteral("Tipo ordinamento : ") +
           CB_ORDINAMENTO->currentText() + tre + QStringLiteral("Tipo intervento : ") + CB_T_LAV->currentText() + tre;
    for (auto [titolo, e] : {std::pair{"Telaio : ", ED_TELAIO}, {"Targa : ", ED_TARGA}, {"Marca : ", ED_MARCA}})
        if (const QString t = e->text().trimmed(); !t.isEmpty())
            uno += QLatin1String(titolo) + t + tre;
    QString due;
    if (Mmcc() > 0 && Ssss() > 0)
        due += QStringLiteral("Cliente : ") + LB_D_CLIENTE->text() + QStringLiteral("  ");
    if (const int k = Stringa_in_intero(AE_CODCAUSA->text()); k > 0)
        due += QStringLiteral("Causale : ") + QString::number(k) + u'/' + LB_D_CAUSALE->text() + QStringLiteral("    ");
    if (Stringa_in_intero(AE_MECCANICO->text()) > 0)
        due += QStringLiteral("Meccanico : ") + LB_D_MECCANICO->text() + QStringLiteral("  ");
    return {{QStringLiteral("LBS_INTE1"), uno},
            {QStringLiteral("LBS_INTE2"), due},
            {QStringLiteral("LBS_DATAELAB"), ME_DATAELAB->dateText()}};
}

int TFM_SSOFFXNUM::Tag() const
{
    return m_minuti ? 1 : 0;
}

bool TFM_SSOFFXNUM::Dettaglio_aperto() const
{
    return CB_TIPOLISTA->currentIndex() == 1;
}

void TFM_SSOFFXNUM::Prepara_stampa(report::Report &r)
{
    for (report::Element *e : r.elements(QStringLiteral("PSR_RIEPILOGO"), report::ElementKind::Subreport))
        e->visible = CB_REPORT->currentIndex() == 1;
}

std::vector<std::unique_ptr<report::Pipeline>> TFM_SSOFFXNUM::Pipeline_stampa(report::Pipeline &righe)
{
    std::vector<std::unique_ptr<report::Pipeline>> p = Lista_griglie::Pipeline_stampa(righe);
    // The sheets by kind of intervention, then the totals.
    struct Totale
    {
        int numero = 0, manodopera = 0, lavorate = 0;
        double tmd = 0, altro = 0, imponibile = 0, fatturato = 0;
    };
    const QString tipi = QStringLiteral("TGRMUP");
    std::array<Totale, 8> t{};
    SqlRowSet &r = Righe_esecuzione();
    const SqlRowSet::Mark segno = r.mark();
    for (r.first(); !r.eof(); r.next()) {
        const QString k = r.getString("T_LAV").trimmed().toUpper();
        const int i = k.size() == 1 && tipi.contains(k) ? int(tipi.indexOf(k)) : 6;
        const double timp = r.getDouble("TIMP"), tmd = r.getDouble("TMD");
        const int propri = int(r.getInteger("TOREMAN")) * 60 + int(r.getInteger("TMINMAN"));
        const int lavorate = int(r.getInteger("TOREMAN")) > 0 || int(r.getInteger("TMINMAN")) > 0
                                 ? propri
                                 : std::max(0, minuti_scheda(r.getDouble("TORELAV"), m_minuti));
        for (Totale *x : {&t[size_t(i)], &t[7]}) {
            ++x->numero;
            x->tmd += tmd;
            x->altro += timp - tmd;
            x->imponibile += timp;
            if (r.getString("STATO").trimmed().toUpper() == u"F")
                x->fatturato += timp;
            x->manodopera += minuti_scheda(r.getDouble("TOREMD"), m_minuti);
            x->lavorate += lavorate;
        }
    }
    r.restore(segno);
    const char *const nomi[] = {"Tagliando",      "Garanzia",   "Riparazione", "Messa su strada",
                                "Gestione usato", "Preventivo", "Altro",       "TOTALI"};
    QStringList campi;
    for (const char *c : kCampi_riepilogo)
        campi << QString::fromLatin1(c);
    auto m = std::make_unique<report::MemoryPipeline>(QStringLiteral("PP_RIEPILOGO"), campi);
    for (size_t i = 0; i < t.size(); ++i) {
        const Totale &x = t[i];
        const int media = x.numero > 0 && x.lavorate > 0 ? x.lavorate / x.numero : 0;
        m->addRow({XValue::text(QString::fromLatin1(nomi[i])), XValue::number(x.numero), XValue::number(x.tmd),
                   XValue::number(x.altro), XValue::number(x.imponibile), XValue::number(x.fatturato),
                   XValue::number(x.imponibile - x.fatturato), XValue::text(testo_minuti(x.manodopera)),
                   XValue::text(testo_minuti(x.lavorate)), XValue::text(testo_minuti(media))});
    }
    p.push_back(std::move(m));
    return p;
}

std::vector<ui::RowsetModel::Row> TFM_SSOFFXNUM::Righe_dettaglio(const ui::RowsetModel::Row &riga)
{
    const auto valore = [this, &riga](const char *campo) {
        return riga.values[size_t(Lista()->Colonna(QString::fromLatin1(campo)))];
    };
    m_t->offmov.Refresh();
    return Righe_per_chiave(m_t->offmov, Numero_con_spazi(valore("NUMERO").toInt(), 6) +
                                             valore("DATA").toDate().toString(QStringLiteral("yyyyMMdd")) +
                                             Numero_con_spazi(valore("CODCAUSA").toInt(), 3));
}

void TFM_SSOFFXNUM::Esegui()
{
    if (!m_genera) {
        Lista_griglie::Esegui();
        return;
    }
    if (!Controlli())
        return;
    if (Interroga())
        Genera_offische();
    Azzera_variabili();
}

void TFM_SSOFFXNUM::Dopo_risultato()
{
    const QString stato = QStringLiteral(" Riepilogo finale in corso ...");
    if (SB_INFO->panelCount() > 0)
        SB_INFO->setPanelText(0, stato);
    else
        SB_INFO->setSimpleText(stato);
    for (ui::ToolButton *b : {TB_RAGGRUPPA, TB_ESPANDE})
        Mostra_comando(b, true);
    const int s = CB_STATO->currentIndex();
    Mostra_comando(TB_TARVIX, (s == 2 || s == 3) && !m_cartella.isEmpty());
}

bool TFM_SSOFFXNUM::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonDblClick && o->objectName() == u"Label4") {
        Label4DblClick();
        return true;
    }
    return Lista_griglie::eventFilter(o, e);
}

void TFM_SSOFFXNUM::Label4DblClick()
{
    if (m_cartella.isEmpty())
        return;
    m_genera = !m_genera;
    Mostra_messaggio(m_genera ? QStringLiteral("ATTENZIONE ! Generazione File \" ATTIVATA \".")
                              : QStringLiteral("ATTENZIONE ! Generazione File \" DISATTIVATA \"."));
}

QByteArray TFM_SSOFFXNUM::Righe_presenze(bool chiuse)
{
    File_fisso f(Piano_presenze());
    SqlRowSet &r = Righe_esecuzione();
    for (r.first(); !r.eof(); r.next()) {
        const int numero = int(r.getInteger("NUMERO"));
        const QDate data = r.getDate("DATA"), chiusura = r.getDate("DATADOC");
        SB_INFO->setPanelText(1, QStringLiteral(" Numero ") + QString::number(numero) + QStringLiteral(" del ") +
                                     Data_testo(data));
        // Sheets 1 to 20 are never handed over closed.
        if (chiuse ? numero <= 20 || !chiusura.isValid() : numero <= 0 || !data.isValid())
            continue;
        f.Aggiungi({numero, chiuse ? QDate() : data, int(r.getInteger("MMCC")), int(r.getInteger("SSSS")),
                    r.getString("RAG_SOC").trimmed().toUpper(), chiuse ? QStringLiteral("0") : QStringLiteral("1"),
                    chiuse ? chiusura : QDate()});
    }
    SB_INFO->setPanelText(1, QString());
    return f.Dati(Codifica_fisso::Cp1252, QByteArrayLiteral("\r\n"));
}

void TFM_SSOFFXNUM::Genera_offische()
{
    const QString domanda = QStringLiteral("ATTENZIONE !\n\nGenerazione file per Import dati su Procedura "
                                           "Tarvix.\n\nIl file verrà generato nella cartella : ") +
                            m_cartella +
                            QStringLiteral("\ncon il nome : OFFISCHE.TXT\n\nN.B.\nAttenzione a non "
                                           "trasferire dati già presenti in Tarvix.\n\nSi è sicuri di "
                                           "generare il file ?");
    if (Chiedi_conferma(domanda, kTitolo_trasferimento, ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) != Si)
        return;
    SB_INFO->setPanelText(0, QStringLiteral(" Generazione File per Gestione Presenze in corso ..."));
    const QByteArray dati = Righe_presenze(false);
    const QString file = QDir(m_cartella).filePath(QStringLiteral("OFFISCHE.TXT"));
    QString errore;
    SB_INFO->setPanelText(0, QString());
    if (!Scrivi_file_atomico(file, dati, errore)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nGenerazione non riuscita.\n\n") + errore);
        return;
    }
    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nGenerazione Terminata.\n\nIl file è stato generato nella "
                                    "cartella : ") +
                     m_cartella + QStringLiteral("\ncon il nome : OFFISCHE.TXT"));
}

void TFM_SSOFFXNUM::TB_TARVIXClick()
{
    if (!Risultato() || m_cartella.isEmpty())
        return;
    if (!m_chiusura_da.isValid()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNel trasferimento dei dati a Tarvix bisogna impostare "
                                        "la\nselezione per data di chiiusura."));
        return;
    }
    const QString domanda = QStringLiteral(
        "ATTENZIONE !\n\nTrasferimento delle Schede Chiuse alla Procedura Tarvix.\n\nN.B.\nPer una corretta "
        "gestione dell'operazione è bene non trasferire\ndati già presenti in Tarvix, anche se la procedura "
        "dovrebbe scartare\nautomaticamente le informazioni doppie.\n\nSi è sicuri di effettuare il trasferimento ?");
    if (Chiedi_conferma(domanda, kTitolo_trasferimento, ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) != Si)
        return;
    SB_INFO->setPanelText(0, QStringLiteral(" Generazione File per Gestione Presenze in corso ..."));
    QString errore;
    const QByteArray dati = Righe_presenze(true);
    const bool ok = Accoda_file_condiviso(QDir(m_cartella).filePath(QStringLiteral("OFFICINA.TXT")),
                                          std::string(dati.constData(), size_t(dati.size())), errore);
    SB_INFO->setPanelText(0, QString());
    if (!ok) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nExport dati non riuscito.\n\n") + errore);
    } else {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Export dati Terminato."));
    }
    // Back on the first row and column.
    ui::DataGrid *g = Lista()->griglia;
    if (g->gridModel() && g->gridModel()->rowCount() > 0)
        g->setCurrentIndex(g->gridModel()->index(0, 0));
    g->setFocus();
}

} // namespace vorn
