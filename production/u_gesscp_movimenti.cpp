/*
 * Loads, prints and opens for design the list of movements, on a report that the caller owns. The
 * template is loaded into the report first; printing then narrows MOVMAG to the wanted headers by
 * scope and filter, links the tables to the report and runs it. A local Sorgenti_movimenti holds
 * the open tables and the pipelines over them. As the report walks the headers, the traversal hook
 * scopes the lines and positions the causal of the current one. When that object goes out of scope
 * it detaches its pipelines, so the report keeps no pointer to them.
 */
#include "production/u_gesscp_movimenti.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/stampa_documenti.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"

#include <algorithm>
#include <memory>

namespace vorn {

namespace {

// The layout of the shipped template, for an installation without it.
const char *const kLayoutMovimentiScheda = R"RTM(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="LISTA MOVIMENTI" pipeline="PP_MOVMAG">
 <page width="210" height="297" orientation="portrait" left="10" top="10" right="10" bottom="10"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <pipeline name="PP_MOVMAG" fields="N_REGISTRA,DATA_REG,CAUSALE,COMMESSA,TIMP,N_DOCUMENT,DATA_DOC"/>
 <pipeline name="PP_CAUSAMAG" fields="DESC"/>
 <pipeline name="PP_MOVDET" fields="ARTICOLO,DESC,UM,IVA,QTA,PREZZO,IMPORTO"/>
 <band kind="pageHeader" height="42">
  <field name="DB_DI_RAGIONE" x="0" y="0" w="120" h="6" size="11" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_DI_INDIRIZ" x="0" y="6" w="120" h="4.5" pipeline="PP_DITTA" field="DI_INDIRIZ"/>
  <field name="DB_DI_CAPCITT" x="0" y="10.5" w="120" h="4.5" pipeline="PP_DITTA" field="DI_CAPCITT"/>
  <field name="DB_DI_PARTITA" x="0" y="15" w="120" h="4.5" expression="&quot;P.IVA &quot; + PP_DITTA.DI_PARTITA"/>
  <sysvar name="SV_PAGINA" x="140" y="0" w="50" h="5" align="right">
   <text>pageofpages</text>
  </sysvar>
  <label name="LBS_DATAELAB" x="140" y="6" w="50" h="5" align="right"/>
  <label name="LBS_TITOLO" x="0" y="21" w="190" h="7" size="12" bold="1" align="center">
   <text>LISTA MOVIMENTI</text>
  </label>
  <label name="LT_MOVIMENTO" x="0" y="30" w="150" h="4.5" bold="1">
   <text>MOVIMENTO</text>
  </label>
  <label name="LT_DOCUMENTO" x="152" y="30" w="38" h="4.5" bold="1">
   <text>DOCUMENTO</text>
  </label>
  <label name="LT_NUMERO" x="0" y="35" w="15" h="4.5" bold="1" align="right">
   <text>numero</text>
  </label>
  <label name="LT_DATA" x="17" y="35" w="20" h="4.5" bold="1">
   <text>data</text>
  </label>
  <label name="LT_CAUSALE" x="38" y="35" w="10" h="4.5" bold="1" align="right">
   <text>cs.</text>
  </label>
  <label name="LT_DESCRIZIONE" x="50" y="35" w="60" h="4.5" bold="1">
   <text>descrizione</text>
  </label>
  <label name="LT_COMMESSA" x="111" y="35" w="15" h="4.5" bold="1" align="right">
   <text>commessa</text>
  </label>
  <label name="LT_TIMP" x="127" y="35" w="24" h="4.5" bold="1" align="right">
   <text>totale imponibile</text>
  </label>
  <label name="LT_N_DOCUMENT" x="152" y="35" w="15" h="4.5" bold="1" align="right">
   <text>numero</text>
  </label>
  <label name="LT_DATA_DOC" x="169" y="35" w="21" h="4.5" bold="1">
   <text>data</text>
  </label>
  <line name="LN_TESTA" x="0" y="40.5" w="190" h="0.3"/>
 </band>
 <band kind="detail" height="12">
  <shape name="SH_MOVIMENTO" x="0" y="0.5" w="190" h="5.5" background="#ffffff" penWidth="0"/>
  <field name="DB_N_REGISTRA" x="0" y="1" w="15" h="4.5" bold="1" align="right" pipeline="PP_MOVMAG" field="N_REGISTRA" format="#0"/>
  <field name="DB_DATA_REG" x="17" y="1" w="20" h="4.5" bold="1" pipeline="PP_MOVMAG" field="DATA_REG"/>
  <field name="DB_CAUSALE" x="38" y="1" w="10" h="4.5" align="right" pipeline="PP_MOVMAG" field="CAUSALE" format="#0"/>
  <field name="DB_DESCCAU" x="50" y="1" w="60" h="4.5" pipeline="PP_CAUSAMAG" field="DESC"/>
  <field name="DB_COMMESSA" x="111" y="1" w="15" h="4.5" align="right" pipeline="PP_MOVMAG" field="COMMESSA" format="#0" blankWhenZero="1"/>
  <field name="DB_TIMP" x="127" y="1" w="24" h="4.5" align="right" pipeline="PP_MOVMAG" field="TIMP" format="#,0.00"/>
  <field name="DB_N_DOCUMENT" x="152" y="1" w="15" h="4.5" align="right" pipeline="PP_MOVMAG" field="N_DOCUMENT" format="#0" blankWhenZero="1"/>
  <field name="DB_DATA_DOC" x="169" y="1" w="21" h="4.5" pipeline="PP_MOVMAG" field="DATA_DOC"/>
  <subreport name="PSR_DETTAGLIO" x="0" y="7" w="190" h="5">
   <subreport-template pipeline="PP_MOVDET">
    <band kind="title" height="5">
     <label name="LT_ARTICOLO" x="5" y="0" w="30" h="4.5" size="8" bold="1">
      <text>Codice</text>
     </label>
     <label name="LT_DESC" x="36" y="0" w="60" h="4.5" size="8" bold="1">
      <text>Descrizione</text>
     </label>
     <label name="LT_UM" x="97" y="0" w="8" h="4.5" size="8" bold="1">
      <text>Um</text>
     </label>
     <label name="LT_IVA" x="106" y="0" w="8" h="4.5" size="8" bold="1">
      <text>Iva</text>
     </label>
     <label name="LT_QTA" x="115" y="0" w="22" h="4.5" size="8" bold="1" align="right">
      <text>Qta' </text>
     </label>
     <label name="LT_PREZZO" x="138" y="0" w="25" h="4.5" size="8" bold="1" align="right">
      <text>Prezzo</text>
     </label>
     <label name="LT_IMPORTO" x="164" y="0" w="26" h="4.5" size="8" bold="1" align="right">
      <text>Importo</text>
     </label>
    </band>
    <band kind="detail" height="4.5">
     <field name="DB_ARTICOLO" x="5" y="0" w="30" h="4.5" size="8" pipeline="PP_MOVDET" field="ARTICOLO"/>
     <field name="DB_DESC" x="36" y="0" w="60" h="4.5" size="8" pipeline="PP_MOVDET" field="DESC"/>
     <field name="DB_UM" x="97" y="0" w="8" h="4.5" size="8" pipeline="PP_MOVDET" field="UM"/>
     <field name="DB_IVA" x="106" y="0" w="8" h="4.5" size="8" pipeline="PP_MOVDET" field="IVA"/>
     <field name="DB_QTA" x="115" y="0" w="22" h="4.5" size="8" align="right" pipeline="PP_MOVDET" field="QTA" format="#0.000"/>
     <field name="DB_PREZZO" x="138" y="0" w="25" h="4.5" size="8" align="right" pipeline="PP_MOVDET" field="PREZZO" format="#,0.0000"/>
     <field name="DB_IMPORTO" x="164" y="0" w="26" h="4.5" size="8" align="right" pipeline="PP_MOVDET" field="IMPORTO" format="#,0.00"/>
    </band>
   </subreport-template>
  </subreport>
 </band>
 <band kind="pageFooter" height="6">
  <line name="LN_PIEDE" x="0" y="1" w="190" h="0"/>
 </band>
</report>
)RTM";

} // namespace

// The scheda flag shapes the built-in layout alone: a template that loads from file is left
// exactly as it is, and the result tells the caller which of the two it got.
bool Carica_modello_movimenti_scheda(report::Report &r, const QString &nome, bool scheda)
{
    if (const QString f = File_modello_stampa(nome, false); !f.isEmpty() && r.loadFromFile(f))
        return true;
    r.loadFromXml(QByteArray(kLayoutMovimentiScheda));
    // The element is used without a null check because the built-in layout above defines
    // SH_MOVIMENTO; renaming it there means renaming it here, and the same holds for the five
    // names hidden below.
    report::Element *testa = r.element(QStringLiteral("SH_MOVIMENTO"));
    if (scheda) {
        testa->visible = false;
        return false;
    }
    // The requirement calculation's: no document, and a click on a header in
    // the preview gives it the next colour (white, money green, sky blue,
    // grey, yellow, pink, cream).
    for (const char *n : {"LT_DOCUMENTO", "LT_N_DOCUMENT", "LT_DATA_DOC", "DB_N_DOCUMENT", "DB_DATA_DOC"})
        r.element(QString::fromLatin1(n))->visible = false;
    testa->clickColours = QStringLiteral("#ffffff,#c0dcc0,#a6caf0,#808080,#ffff00,#ffc0cb,#fffbf0");
    return false;
}

namespace {

// The movements' sources: the company, the headers, their lines and their
// causal; each header scopes its lines and positions its causal (switched
// off when it cannot be reached).
struct Sorgenti_movimenti
{
    // Declared before the pipelines, so that they are destroyed after them: a pipeline does not
    // outlive the table it was built on.
    Tabella movmag{QStringLiteral("MOVMAG")}, movdet{QStringLiteral("MOVDET")}, causali{QStringLiteral("CAUSAMAG")},
        ditta{QStringLiteral("DITTA")}, catalogo{QStringLiteral("TABM2")};
    std::unique_ptr<report::Pipeline> azienda, testate, righe, causale;
    // Stays null until Collega has run; the destructor uses it to know whether there is something
    // to detach.
    report::Report *collegato = nullptr;

    bool Apri() { return Apri_archivi(false, {&movmag, &movdet, &causali, &ditta}, {}, catalogo, true); }
    // The report must outlive this object, whose destructor calls it again. The traversal hook
    // captures this, so the object must also stay at the same address once linked.
    void Collega(report::Report &r)
    {
        // The line scope set for each header is a number and date key, which needs this index to
        // be the active one.
        movdet.SetOrder(1);
        ditta.GoTop();
        azienda = report::tablePipeline(QStringLiteral("PP_DITTA"), ditta, true);
        testate = report::tablePipeline(QStringLiteral("PP_MOVMAG"), movmag);
        righe = report::tablePipeline(QStringLiteral("PP_MOVDET"), movdet);
        causale = report::tablePipeline(QStringLiteral("PP_CAUSAMAG"), causali, true);
        report::Pipeline *c = causale.get();
        testate->traversal = [this, c](report::Pipeline &) {
            // The header's number in a field of six characters followed by the date as eight
            // digits, 14 in all. Used as both ends of the scope, it leaves just the lines of this
            // header.
            const QString chiave = Numero_con_spazi(movmag.GetLong("N_REGISTRA"), 6) +
                                   movmag.GetDate("DATA_REG").toString(QStringLiteral("yyyyMMdd"));
            movdet.SetScope(chiave, chiave);
            movdet.GoTop();
            const int k = int(movmag.GetDouble("CAUSALE"));
            // CAUSALE is used directly as a record number of CAUSAMAG, so it is checked before the
            // move. With 30 records, 30 is accepted while 0 and 31 switch the pipeline off and
            // leave the description out.
            c->enabled = k > 0 && uint32_t(k) <= causali.RecCount();
            if (c->enabled) {
                causali.Go(uint32_t(k));
                // A number within range can still land on a deleted record, which must not lend
                // its description to the movement.
                c->enabled = !causali.IsDeleted();
            }
        };
        for (report::Pipeline *p : {azienda.get(), testate.get(), righe.get(), c})
            r.attach(p);
        collegato = &r;
    }
    // Runs on every way out of the functions below, early returns included. The detaching comes
    // first, while the pipelines still exist, and is skipped when the tables opened but were not
    // linked.
    ~Sorgenti_movimenti()
    {
        if (collegato)
            for (report::Pipeline *p : {azienda.get(), testate.get(), righe.get(), causale.get()})
                collegato->detach(p);
        if (movdet.IsOpen())
            movdet.ClearScope();
        if (movmag.IsOpen())
            movmag.ClearScope();
    }
};

} // namespace

bool Stampa_movimenti_scheda(report::Report &r, const std::vector<int64_t> &numeri, const QDate &data,
                             const QString &documento)
{
    // A confirmation passes 0 for a movement it did not generate; {12, 0, 10} becomes {10, 12}
    // after the sort.
    std::vector<int64_t> n;
    for (const int64_t x : numeri)
        if (x > 0)
            n.push_back(x);
    if (n.empty() || !data.isValid())
        return false;
    // The first and last elements become the ends of the scope below, so the numbers must be in
    // ascending order.
    std::sort(n.begin(), n.end());
    Sorgenti_movimenti s;
    if (!s.Apri())
        return false;
    Tabella &movmag = s.movmag;
    const QString giorno = data.toString(QStringLiteral("yyyyMMdd"));
    // The headers from the first number to the last of that date; numbers
    // skipped in between (taken by other movements) are left out.
    movmag.SetOrder(1);
    // The key begins with the number, so from 10 to 12 the scope also takes in number 11 of
    // whatever date. It limits the reading, while the filter below decides exactly which headers
    // count.
    movmag.SetScope(Numero_con_spazi(n.front(), 6) + giorno, Numero_con_spazi(n.back(), 6) + giorno);
    // For 10 and 12 the condition reads DTOS(DATA_REG)="..." .AND. (N_REGISTRA=10 .OR.
    // N_REGISTRA=12). The brackets are needed, or the date would bind to the first number alone.
    QString filtro = QStringLiteral("DTOS(DATA_REG)=\"") + giorno + QStringLiteral("\" .AND. (");
    for (size_t i = 0; i < n.size(); ++i)
        filtro += (i ? QStringLiteral(" .OR. ") : QString()) + QStringLiteral("N_REGISTRA=") + QString::number(n[i]);
    filtro += QStringLiteral(")");
    movmag.Query(filtro);
    movmag.GoTop();
    // No header matches: the caller gets false and no message is shown.
    if (movmag.Eof())
        return false;
    // The label shows the date of the movements, not today's. Going through the list of matches
    // lets a template without this label print all the same.
    for (report::Element *e : r.elements(QStringLiteral("LBS_DATAELAB"), report::ElementKind::Label))
        e->text = data.toString(QStringLiteral("dd.MM.yyyy"));
    Margini_postazione(r);
    s.Collega(r);
    r.documentName = documento;
    QString errore;
    // A print that ends false without an error text passes silently; the caller sees just the
    // result.
    const bool ok = r.print(&errore);
    if (!ok && !errore.isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nStampa non eseguita.\n\n") + errore);
    return ok;
}

// Without data the function returns with the designer still open, so no local table may be tied to
// it. With data the designer is modal, and the local sources last until it closes.
void Disegna_movimenti_scheda(report::Report &r, QWidget *proprietario, bool con_dati)
{
    r.parentWidget = proprietario;
    if (!con_dati) {
        r.showDesigner(false);
        return;
    }
    Sorgenti_movimenti s;
    // If the tables cannot be opened the designer still appears, with no movement pipelines linked
    // to the report.
    if (s.Apri()) {
        s.movmag.SetOrder(1);
        s.movmag.GoTop();
        s.Collega(r);
    }
    r.showDesigner(true);
}

} // namespace vorn
