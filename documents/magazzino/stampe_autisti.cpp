/*
 * Prints three driver reports, the slip, the outcome of assigning documents and the delivery
 * route, and opens a saved model in the designer. Each print function turns its vector into rows
 * of a memory pipeline called PP_STAMPA and hands it, with a built-in XML layout, to one shared
 * routine. That routine prefers a model file from the models area, adds the company data as
 * PP_DITTA, prints and reports errors. Pipeline, field and label names are the only tie between
 * the code and the layouts, so a name changed on one side must change on the other and in saved
 * models.
 */
#include "documents/magazzino/stampe_autisti.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/stampa/modelli_report.h"
#include "lib/vendite/distinte_autisti.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/expr.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <map>
#include <memory>

namespace vorn {

namespace {

// Company heading placed inside the page header band of the three layouts, each of which must
// therefore declare PP_DITTA with these four fields. Its lowest element, the page number, ends at
// 16.5 + 4.5 = 21, so the band must be at least that high and other elements must keep clear of
// it; the route's band is 22. The expression drops the "P.IVA" prefix when the number is empty.
const char *const Testata_ditta_autisti = R"~(
  <field name="DB_DI_RAGIONE" x="0" y="0" w="120" h="6" size="11" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_DI_INDIRIZ" x="0" y="6" w="120" h="4.5" pipeline="PP_DITTA" field="DI_INDIRIZ"/>
  <field name="DB_DI_CAPCITT" x="0" y="10.5" w="120" h="4.5" pipeline="PP_DITTA" field="DI_CAPCITT"/>
  <field name="DB_DI_PARTITA" x="0" y="15" w="120" h="4.5" expression="IIF(EMPTY(PP_DITTA.DI_PARTITA), &quot;&quot;, &quot;P.IVA &quot; + LTRIM(TRIM(PP_DITTA.DI_PARTITA)))"/>
  <sysvar name="SV_PAGINA" x="150" y="16.5" w="44" h="4.5" align="right" format="Pag. %1 di %2"><text>pageofpages</text></sysvar>
)~";

// Layout of the slip: one line per document and a summary with the report sums of TGEN, SALDOQEL
// and SALDO. The usable width is 210 - 8 - 8 = 194, which the columns and rules fill. LBS_AUTISTA,
// LBS_NOTE1 and LBS_NOTE2 are empty here and get their text by name just before printing. The
// column headed "Contabile" shows SALDOQEL and the one headed "Pagato" shows SALDO.
QByteArray layoutDistinta()
{
    // The first piece is wrapped in a QByteArray because C++ cannot add two plain character
    // pointers; from there on + joins the shared heading and the rest of the XML.
    return QByteArray(R"~(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Autisti - Distinta" pipeline="PP_STAMPA">
 <page width="210" height="297" left="8" top="8" right="8" bottom="8"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <pipeline name="PP_STAMPA" fields="NUMERO,DATA,TIPODOC,NUMDOC,DATADOC,CAUSALE,MMCC,SSSS,CLIENTE,TGEN,SALDOQEL,SALDO,NUM_REG"/>
 <band kind="pageHeader" height="38">)~") +
           Testata_ditta_autisti + R"~(
  <label name="LBS_TITOLO" x="120" y="0" w="74" h="7" size="12" bold="1" align="right"><text>RIEPILOGO DISTINTA</text></label>
  <field name="DB_ESTREMI" x="120" y="7" w="74" h="5" bold="1" align="right" expression="&quot;N° &quot; + LTRIM(STR(PP_STAMPA.NUMERO,6)) + &quot; DEL &quot; + DTOC(PP_STAMPA.DATA)"/>
  <label name="LBS_AUTISTA" x="120" y="12" w="74" h="4.5" align="right"><text></text></label>
  <label name="LBS_DOCUMENTO" x="0" y="24" w="36" h="3.5" size="7" bold="1" align="center"><text>DOCUMENTO</text></label>
  <label name="LBS_CLIENTE" x="45" y="24" w="70" h="3.5" size="7" bold="1" align="center"><text>CLIENTE</text></label>
  <label name="LBS_SALDOC" x="140" y="24" w="20" h="3.5" size="7" bold="1" align="right"><text>Saldo</text></label>
  <label name="LBS_REGC" x="182" y="24" w="12" h="3.5" size="7" bold="1" align="right"><text>Reg.</text></label>
  <label name="LBS_TP" x="0" y="28" w="4" h="3.5" size="7" bold="1"><text>tp</text></label>
  <label name="LBS_NUM" x="4" y="28" w="13" h="3.5" size="7" bold="1" align="right"><text>num.</text></label>
  <label name="LBS_DATA" x="19" y="28" w="17" h="3.5" size="7" bold="1"><text>data</text></label>
  <label name="LBS_CS" x="37" y="28" w="7" h="3.5" size="7" bold="1" align="right"><text>Cs.</text></label>
  <label name="LBS_MC" x="45" y="28" w="7" h="3.5" size="7" bold="1" align="right"><text>mc</text></label>
  <label name="LBS_SS" x="53" y="28" w="7" h="3.5" size="7" bold="1" align="right"><text>ss</text></label>
  <label name="LBS_RAGSOC" x="61" y="28" w="54" h="3.5" size="7" bold="1"><text>ragione sociale</text></label>
  <label name="LBS_TOTDOC" x="116" y="28" w="22" h="3.5" size="7" bold="1" align="right"><text>Totale doc.</text></label>
  <label name="LBS_CONTABILE" x="140" y="28" w="20" h="3.5" size="7" bold="1" align="right"><text>Contabile</text></label>
  <label name="LBS_PAGATO" x="161" y="28" w="20" h="3.5" size="7" bold="1" align="right"><text>Pagato</text></label>
  <label name="LBS_REGN" x="182" y="28" w="12" h="3.5" size="7" bold="1" align="right"><text>num.</text></label>
  <line name="LN_TESTA" x="0" y="33" w="194" h="0.3"/>
 </band>
 <band kind="detail" height="4.5">
  <field name="DB_TIPODOC" x="0" y="0.2" w="4" h="4" size="7" pipeline="PP_STAMPA" field="TIPODOC"/>
  <field name="DB_NUMDOC" x="4" y="0.2" w="13" h="4" size="7" align="right" pipeline="PP_STAMPA" field="NUMDOC" format="#0"/>
  <field name="DB_DATADOC" x="19" y="0.2" w="17" h="4" size="7" pipeline="PP_STAMPA" field="DATADOC"/>
  <field name="DB_CAUSALE" x="37" y="0.2" w="7" h="4" size="7" align="right" pipeline="PP_STAMPA" field="CAUSALE" format="#0" blankWhenZero="1"/>
  <field name="DB_MMCC" x="45" y="0.2" w="7" h="4" size="7" align="right" pipeline="PP_STAMPA" field="MMCC" format="#0"/>
  <field name="DB_SSSS" x="53" y="0.2" w="7" h="4" size="7" align="right" pipeline="PP_STAMPA" field="SSSS" format="#0"/>
  <field name="DB_CLIENTE" x="61" y="0.2" w="54" h="4" size="7" pipeline="PP_STAMPA" field="CLIENTE"/>
  <field name="DB_TGEN" x="116" y="0.2" w="22" h="4" size="7" align="right" pipeline="PP_STAMPA" field="TGEN" format="#,0.00"/>
  <field name="DB_SALDOQEL" x="140" y="0.2" w="20" h="4" size="7" align="right" pipeline="PP_STAMPA" field="SALDOQEL" format="#,0.00"/>
  <field name="DB_SALDO" x="161" y="0.2" w="20" h="4" size="7" align="right" pipeline="PP_STAMPA" field="SALDO" format="#,0.00"/>
  <field name="DB_NUM_REG" x="182" y="0.2" w="12" h="4" size="7" align="right" pipeline="PP_STAMPA" field="NUM_REG" format="#0" blankWhenZero="1"/>
 </band>
 <band kind="summary" height="24">
  <line name="LN_TOTALE" x="0" y="0.5" w="194" h="0.3"/>
  <label name="LBS_TOTALI" x="61" y="1.5" w="30" h="4" size="7" bold="1"><text>Totali</text></label>
  <calc name="CL_TGEN" x="116" y="1.5" w="22" h="4" size="7" bold="1" align="right" pipeline="PP_STAMPA" field="TGEN" format="#,0.00" calc="sum" reset="report"/>
  <calc name="CL_SALDOQEL" x="140" y="1.5" w="20" h="4" size="7" bold="1" align="right" pipeline="PP_STAMPA" field="SALDOQEL" format="#,0.00" calc="sum" reset="report"/>
  <calc name="CL_SALDO" x="161" y="1.5" w="20" h="4" size="7" bold="1" align="right" pipeline="PP_STAMPA" field="SALDO" format="#,0.00" calc="sum" reset="report"/>
  <label name="LBS_ANNOTAZIONI" x="0" y="8" w="40" h="4" size="7" bold="1"><text>ANNOTAZIONI</text></label>
  <label name="LBS_NOTE1" x="0" y="12.5" w="194" h="4" size="7"><text></text></label>
  <label name="LBS_NOTE2" x="0" y="17" w="194" h="4" size="7"><text></text></label>
 </band>
</report>
)~";
}

// Layout of the assignment outcome: document type, number and date, then the NOTE text across the
// remaining width, 45 + 149 = 194. NOME_AUTIS is declared but not placed on the page. There is no
// summary band, as nothing is added up.
QByteArray layoutAssegnazione()
{
    return QByteArray(R"~(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Autisti - Assegna Documenti" pipeline="PP_STAMPA">
 <page width="210" height="297" left="8" top="8" right="8" bottom="8"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <pipeline name="PP_STAMPA" fields="NOME_AUTIS,TIPODOC,NUMERO,DATA,NOTE"/>
 <band kind="pageHeader" height="34">)~") +
           Testata_ditta_autisti + R"~(
  <label name="LBS_TITOLO" x="90" y="0" w="104" h="7" size="11" bold="1" align="right"><text>AUTISTI - RIEPILOGO INSERIMENTO DISTINTA</text></label>
  <label name="LBS_DOCUMENTO" x="0" y="24" w="40" h="3.5" size="7" bold="1" align="center"><text>DOCUMENTO</text></label>
  <label name="LBS_ESITO" x="45" y="24" w="149" h="3.5" size="7" bold="1"><text>ESITO ASSEGNAZIONE</text></label>
  <label name="LBS_TP" x="0" y="28" w="5" h="3.5" size="7" bold="1"><text>Tp</text></label>
  <label name="LBS_NUMERO" x="5" y="28" w="15" h="3.5" size="7" bold="1" align="right"><text>numero</text></label>
  <label name="LBS_DATA" x="22" y="28" w="18" h="3.5" size="7" bold="1"><text>data</text></label>
  <line name="LN_TESTA" x="0" y="32" w="194" h="0.3"/>
 </band>
 <band kind="detail" height="4.5">
  <field name="DB_TIPODOC" x="0" y="0.2" w="5" h="4" size="7" pipeline="PP_STAMPA" field="TIPODOC"/>
  <field name="DB_NUMERO" x="5" y="0.2" w="15" h="4" size="7" align="right" pipeline="PP_STAMPA" field="NUMERO" format="#0"/>
  <field name="DB_DATA" x="22" y="0.2" w="18" h="4" size="7" pipeline="PP_STAMPA" field="DATA"/>
  <field name="DB_NOTE" x="45" y="0.2" w="149" h="4" size="7" pipeline="PP_STAMPA" field="NOTE"/>
 </band>
</report>
)~";
}

// Layout of the route, one group per driver. The group breaks whenever SIGLA_AUTI changes, with a
// new page and page numbers starting again, so the rows of a driver must arrive together. The
// footer takes TOTUM from the row data instead of calculating it, and both band and field stretch
// to hold one line per unit of measure.
QByteArray layoutGiro()
{
    return QByteArray(R"~(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Autisti - Giro" pipeline="PP_STAMPA">
 <page width="210" height="297" left="8" top="8" right="8" bottom="8"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <pipeline name="PP_STAMPA" fields="NOME_AUTIS,SIGLA_AUTI,ARTICOLO,DESC,UM,QTA,TOTUM"/>
 <group name="GR_AUTISTA" breakOn="PP_STAMPA.SIGLA_AUTI" newPage="1" resetPageNo="1"/>
 <band kind="pageHeader" height="22">)~") +
           Testata_ditta_autisti + R"~(
  <label name="LBS_TITOLO" x="120" y="0" w="74" h="7" size="12" bold="1" align="right"><text>AUTISTI - GIRI</text></label>
 </band>
 <band kind="groupHeader" group="GR_AUTISTA" height="14">
  <field name="DB_NOME_AUTIS" x="0" y="0.5" w="150" h="5" bold="1" pipeline="PP_STAMPA" field="NOME_AUTIS"/>
  <label name="LBS_ARTICOLO" x="0" y="6" w="120" h="3.5" size="7" bold="1" align="center"><text>ARTICOLO</text></label>
  <label name="LBS_CODICE" x="0" y="9.5" w="35" h="3.5" size="7" bold="1"><text>codice</text></label>
  <label name="LBS_DESC" x="36" y="9.5" w="100" h="3.5" size="7" bold="1"><text>descrizione</text></label>
  <label name="LBS_UM" x="150" y="9.5" w="10" h="3.5" size="7" bold="1"><text>Um</text></label>
  <label name="LBS_QTA" x="164" y="9.5" w="30" h="3.5" size="7" bold="1" align="right"><text>Quantità</text></label>
  <line name="LN_GRUPPO" x="0" y="13.5" w="194" h="0.3"/>
 </band>
 <band kind="detail" height="4.5">
  <field name="DB_ARTICOLO" x="0" y="0.2" w="35" h="4" size="7" pipeline="PP_STAMPA" field="ARTICOLO"/>
  <field name="DB_DESC" x="36" y="0.2" w="110" h="4" size="7" pipeline="PP_STAMPA" field="DESC"/>
  <field name="DB_UM" x="150" y="0.2" w="10" h="4" size="7" pipeline="PP_STAMPA" field="UM"/>
  <field name="DB_QTA" x="164" y="0.2" w="30" h="4" size="7" align="right" pipeline="PP_STAMPA" field="QTA" format="#0.000"/>
 </band>
 <band kind="groupFooter" group="GR_AUTISTA" height="10" stretch="1">
  <line name="LN_PIEDE" x="0" y="0.5" w="194" h="0.3"/>
  <label name="LBS_TOTUM" x="0" y="1.5" w="60" h="4" size="7" bold="1"><text>Totali per Unita' di Misura</text></label>
  <field name="DB_TOTUM" x="64" y="1.5" w="130" h="4" size="7" wordWrap="1" stretch="1" pipeline="PP_STAMPA" field="TOTUM"/>
 </band>
</report>
)~";
}

XValue testoAutisti(const QString &s)
{
    return XValue::text(s);
}

// The template of the models area, else the built-in layout; the company on
// its first record; the rows printed.
bool stampaAutisti(const QString &modello, const QByteArray &interno, Tabella &ditta, report::MemoryPipeline &righe,
                   const std::vector<std::pair<QString, QString>> &etichette)
{
    report::Report rep;
    const QString file = QDir(Sessione_corrente().Area_modelli).filePath(modello);
    QString errore;
    // A model file, when there is one, takes the place of the built-in layout. If it cannot be
    // loaded the print stops with a message; there is no falling back to the built-in layout, so a
    // damaged model is noticed.
    if (QFile::exists(file)) {
        rep.templateFileName = file;
        if (!rep.loadFromFile(file, &errore)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nStampa non eseguita.\n\n") + errore);
            return false;
        }
    } else if (!rep.loadFromXml(interno, &errore)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nStampa non eseguita.\n\n") + errore);
        return false;
    }
    // Labels are filled by name once the layout is loaded, whichever of the two it was. The list
    // is empty for reports without variable labels.
    for (const auto &[nome, valore] : etichette)
        Imposta_elemento_report(rep, nome, valore, Elemento_label);
    Margini_postazione(rep);
    ditta.Refresh();
    ditta.GoTop();
    // The report receives plain pointers: pd is owned here and the rows belong to the caller.
    std::unique_ptr<report::Pipeline> pd = report::tablePipeline(QStringLiteral("PP_DITTA"), ditta, true);
    rep.attach(pd.get());
    rep.attach(&righe);
    const bool ok = rep.print(&errore);
    // Both pipelines are detached whether or not the print succeeded. Locals are destroyed in
    // reverse order, so pd goes before rep, and without this step the report would still hold a
    // pointer to a pipeline already gone.
    rep.detach(&righe);
    rep.detach(pd.get());
    // A failed print without an error text shows no message; the caller learns of it only from the
    // false returned.
    if (!ok && !errore.isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nStampa non eseguita.\n\n") + errore);
    return ok;
}

} // namespace

// Number and date of the slip are repeated in each row, because the heading expression reads them
// from PP_STAMPA. Driver name and notes occur once and travel as labels instead.
bool Stampa_distinta_autisti(Tabella &ditta, const Dati_distinta &dati, const std::vector<Riga_distinta> &righe)
{
    // addRow takes its values by position, so the fifteen names here and the fifteen values below
    // must stay in the same order. SIGLA and CONTABILIZ are supplied too, although the built-in
    // layout does not declare them.
    report::MemoryPipeline p(QStringLiteral("PP_STAMPA"),
                             {QStringLiteral("NUMERO"), QStringLiteral("DATA"), QStringLiteral("TIPODOC"),
                              QStringLiteral("NUMDOC"), QStringLiteral("DATADOC"), QStringLiteral("CAUSALE"),
                              QStringLiteral("MMCC"), QStringLiteral("SSSS"), QStringLiteral("CLIENTE"),
                              QStringLiteral("TGEN"), QStringLiteral("SALDOQEL"), QStringLiteral("SALDO"),
                              QStringLiteral("NUM_REG"), QStringLiteral("SIGLA"), QStringLiteral("CONTABILIZ")});
    for (const Riga_distinta &r : righe) {
        // Rows deleted in the grid and rows without a document number stay off the paper, and so
        // out of the sums as well. If none remains, the report is still sent to print with no
        // rows.
        if (r.eliminato || r.doc.numero <= 0)
            continue;
        p.addRow({XValue::number(dati.numero), XValue::date(dati.data),
                  testoAutisti(Tipo_documento_autista(r.doc.tipo)), XValue::number(r.doc.numero),
                  XValue::date(r.doc.data), XValue::number(r.causale), XValue::number(r.doc.mmcc),
                  XValue::number(r.doc.ssss), testoAutisti(r.doc.cliente), XValue::number(r.doc.tgen),
                  XValue::number(r.saldoqel), XValue::number(r.saldo), XValue::number(r.num_reg),
                  testoAutisti(dati.sigla), XValue::number(r.contabiliz)});
    }
    return stampaAutisti(Modello_distinta_autisti, layoutDistinta(), ditta, p,
                         {{QStringLiteral("LBS_NOTE1"), dati.note1},
                          {QStringLiteral("LBS_NOTE2"), dati.note2},
                          {QStringLiteral("LBS_AUTISTA"), QStringLiteral("Autista ") + dati.nome}});
}

// Prints the outcome text of each document as it stands in the row. NOME_AUTIS is passed as empty
// text in every row, which keeps the five values in step with the five names.
bool Stampa_assegnazione_autisti(Tabella &ditta, const std::vector<Riga_assegnazione> &righe)
{
    report::MemoryPipeline p(QStringLiteral("PP_STAMPA"),
                             {QStringLiteral("NOME_AUTIS"), QStringLiteral("TIPODOC"), QStringLiteral("NUMERO"),
                              QStringLiteral("DATA"), QStringLiteral("NOTE")});
    // Every row left in the grid, a marked one too (its outcome empty).
    for (const Riga_assegnazione &r : righe)
        if (!r.cancellata && r.doc.numero > 0)
            p.addRow({testoAutisti({}), testoAutisti(Tipo_documento_autista(r.doc.tipo)), XValue::number(r.doc.numero),
                      XValue::date(r.doc.data), testoAutisti(r.note)});
    return stampaAutisti(Modello_assegnazione_autisti, layoutAssegnazione(), ditta, p, {});
}

// Works in three passes: sum the quantities, turn the sums into text, then add the rows. The sums
// must be complete before the first row is added, because each row carries the whole total text of
// its driver. With 1.5 KG, 2 PZ and 0.25 KG for one driver, the text is "KG 1,750" and, on the
// next line, "PZ 2,000".
bool Stampa_giro_autisti(Tabella &ditta, const std::vector<Riga_giro> &giro)
{
    // The sums per unit of each driver, one line per unit in the order the
    // route meets them, shown by the group's footer.
    std::map<QString, std::vector<std::pair<QString, double>>> unita;
    for (const Riga_giro &g : giro) {
        // The first row of a driver creates his empty list. Units sit in a vector searched in
        // sequence, not in a map, which would sort them by name and lose the order of the route.
        std::vector<std::pair<QString, double>> &u = unita[g.sigla];
        auto it = std::find_if(u.begin(), u.end(), [&g](const auto &x) { return x.first == g.um; });
        if (it == u.end())
            u.emplace_back(g.um, Arrotonda(3, g.qta));
        else
            it->second = Arrotonda(3, it->second + g.qta);
    }
    std::map<QString, QString> totali;
    for (const auto &[sigla, um] : unita) {
        QStringList parti;
        // An empty unit is printed as NULLA, and a sum of exactly zero leaves the unit with no
        // figure after it. QString::number writes a decimal point whatever the locale, hence the
        // change to a comma; thousands are not separated, so 1234.5 becomes 1234,500.
        for (const auto &[nome, qta] : um)
            parti << (nome.isEmpty() ? QStringLiteral("NULLA") : nome) + QStringLiteral(" ") +
                         (qta == 0 ? QString() : QString::number(qta, 'f', 3).replace(u'.', u','));
        // The line breaks make one line per unit in the footer field, which stretches as needed.
        totali[sigla] = parti.join(QLatin1Char('\n'));
    }
    report::MemoryPipeline p(QStringLiteral("PP_STAMPA"),
                             {QStringLiteral("NOME_AUTIS"), QStringLiteral("SIGLA_AUTI"), QStringLiteral("ARTICOLO"),
                              QStringLiteral("DESC"), QStringLiteral("UM"), QStringLiteral("QTA"),
                              QStringLiteral("TOTUM")});
    // Rows keep the order they came in, and no sorting is done here: if a driver's rows were split
    // by another's, he would get two groups, each with his full totals. The lookup in totali finds
    // an entry each time, since the sums were built from these same rows.
    for (const Riga_giro &g : giro)
        p.addRow({testoAutisti(g.nome), testoAutisti(g.sigla), testoAutisti(g.articolo), testoAutisti(g.desc),
                  testoAutisti(g.um), XValue::number(g.qta), testoAutisti(totali[g.sigla])});
    return stampaAutisti(Modello_giro_autisti, layoutGiro(), ditta, p, {});
}

// Opens only a model already present in the models area; the built-in layouts are not offered for
// editing here. A missing file and one that does not load both give false without a message, so
// the caller has to tell the user.
bool Disegna_modello_autisti(const QString &modello)
{
    const QString file = QDir(Sessione_corrente().Area_modelli).filePath(modello);
    if (!QFile::exists(file))
        return false;
    report::Report rep;
    rep.templateFileName = file;
    if (!rep.loadFromFile(file))
        return false;
    // The report is a local object, so the designer can work on it only until this call returns.
    // The true that follows means the designer was opened, not that the model was changed or
    // saved.
    rep.showDesigner(true);
    return true;
}

} // namespace vorn
