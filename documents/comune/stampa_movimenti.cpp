/*
 * Prints a stock movement in three forms: the sale document, the registration sheet and the
 * picking list, and opens the designer on their templates. Each path prepares a report, connects
 * the movement's tables to it as pipelines, writes the computed labels, prints, and then
 * disconnects and restores the tables. One list of pipelines serves all three reports, so a report
 * must be disconnected before another is connected. While a report runs, a flag lets the line
 * pipeline move the article table along with the buffer. After a save, two switches set by the
 * user decide which of the first two prints follow.
 */
#include "documents/comune/stampa_movimenti.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/giacenze.h"
#include "lib/documenti/stampa_documenti.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/registrazioni/movimenti_magazzino.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/table_error.h"
#include "platform/ui/services.h"

#include <QDir>
#include <QFile>

#include <filesystem>
#include <vector>

namespace vorn {

using report::Pipeline;
using report::Report;

namespace {

const QString kRegistrazione = QStringLiteral("Movimenti - Registrazione.RTM");
const QString kPrelievo = QStringLiteral("PRELMOV");
const QString kCaption = QStringLiteral(" Stampa ");

// The layout printed when "Movimenti - Registrazione" cannot be loaded.
const char kLayoutRegistrazione[] = R"XML(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Movimento di magazzino" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="portrait" left="10" top="10" right="10" bottom="10"/>
 <band kind="title" height="44">
  <field name="DB_RAGIONE" x="0" y="0" w="120" h="6" size="12" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_INDIRIZ" x="0" y="6" w="120" h="5" pipeline="PP_DITTA" field="DI_INDIRIZ"/>
  <field name="DB_CAPCITT" x="0" y="11" w="120" h="5" pipeline="PP_DITTA" field="DI_CAPCITT"/>
  <field name="DB_PARTITA" x="0" y="16" w="120" h="5" pipeline="PP_DITTA" field="DI_PARTITA"/>
  <label name="LB_TITOLO" x="110" y="0" w="80" h="6" size="12" bold="1" align="right"><text>MOVIMENTO DI MAGAZZINO</text></label>
  <field name="DB_REG" x="100" y="7" w="90" h="5" align="right" expression="&quot;Reg. n. &quot; + LTRIM(STR(PP_MOVMAG.N_REGISTRA)) + &quot; del &quot; + DTOC(PP_MOVMAG.DATA_REG)"/>
  <field name="DB_DOC" x="100" y="12" w="90" h="5" align="right" expression="&quot;Doc. n. &quot; + LTRIM(STR(PP_MOVMAG.N_DOCUMENT)) + &quot; del &quot; + DTOC(PP_MOVMAG.DATA_DOC)"/>
  <field name="DB_COMMESSA" x="0" y="22" w="60" h="5" expression="&quot;Commessa &quot; + LTRIM(STR(PP_MOVMAG.COMMESSA)) + &quot;  Scheda &quot; + LTRIM(STR(PP_MOVMAG.N_LAVOFFIC))"/>
  <label name="LBS_CAUSALE" x="62" y="22" w="128" h="5"/>
  <field name="DB_PARTNER" x="0" y="27" w="120" h="5" expression="LTRIM(STR(PP_MOVMAG.MMCC)) + &quot;.&quot; + LTRIM(STR(PP_MOVMAG.SSSS)) + &quot; &quot; + PP_CLIENTI.RAG_SOC"/>
  <label name="LBS_PAGAMENTO" x="122" y="27" w="68" h="5"/>
  <field name="DB_SCONTI" x="0" y="32" w="190" h="5" expression="&quot;Sconti &quot; + LTRIM(STR(PP_MOVMAG.SCONTO1,6,2)) + &quot; &quot; + LTRIM(STR(PP_MOVMAG.SCONTO2,6,2)) + &quot; Pag. &quot; + LTRIM(STR(PP_MOVMAG.SCONTOPAG,6,2)) + &quot; Listino &quot; + LTRIM(STR(PP_MOVMAG.LISTINO)) + &quot; Addetto &quot; + LTRIM(STR(PP_MOVMAG.CODPER))"/>
  <label name="LBS_DEP_ESCE" x="0" y="37" w="90" h="5"/>
  <label name="LBS_DEP_ENTRA" x="95" y="37" w="95" h="5"/>
 </band>
 <band kind="detail" height="5" visibleRule="PP_STAMPA.ELIMINATO &lt;&gt; 1">
  <field name="DB_ARTICOLO" x="0" y="0" w="28" h="5" pipeline="PP_STAMPA" field="ARTICOLO"/>
  <field name="DB_DESC" x="29" y="0" w="64" h="5" pipeline="PP_STAMPA" field="DESC"/>
  <field name="DB_IVA" x="94" y="0" w="9" h="5" pipeline="PP_STAMPA" field="IVA"/>
  <field name="DB_UM" x="104" y="0" w="7" h="5" pipeline="PP_STAMPA" field="UM"/>
  <field name="DB_QTA" x="112" y="0" w="18" h="5" align="right" pipeline="PP_STAMPA" field="QTA" format="@ZE 999.999,999"/>
  <field name="DB_PREZZO" x="131" y="0" w="20" h="5" align="right" pipeline="PP_STAMPA" field="PREZZO" format="@ZE 9.999.999,99"/>
  <field name="DB_SCONTO" x="152" y="0" w="12" h="5" align="right" pipeline="PP_STAMPA" field="SCONTO1" format="@ZE 99,99"/>
  <field name="DB_IMPORTO" x="165" y="0" w="25" h="5" align="right" pipeline="PP_STAMPA" field="IMPORTO" format="@ZE 99.999.999,99"/>
 </band>
 <band kind="summary" height="48">
  <label name="LBSM_ALI1" x="0" y="2" w="15" h="5"/>
  <label name="LBSM_TIMP1" x="16" y="2" w="30" h="5" align="right"/>
  <label name="LBSM_TIVA1" x="47" y="2" w="30" h="5" align="right"/>
  <label name="LBSM_ALI2" x="0" y="7" w="15" h="5"/>
  <label name="LBSM_TIMP2" x="16" y="7" w="30" h="5" align="right"/>
  <label name="LBSM_TIVA2" x="47" y="7" w="30" h="5" align="right"/>
  <label name="LBSM_ALI3" x="0" y="12" w="15" h="5"/>
  <label name="LBSM_TIMP3" x="16" y="12" w="30" h="5" align="right"/>
  <label name="LBSM_TIVA3" x="47" y="12" w="30" h="5" align="right"/>
  <label name="LBSM_ALI4" x="0" y="17" w="15" h="5"/>
  <label name="LBSM_TIMP4" x="16" y="17" w="30" h="5" align="right"/>
  <label name="LBSM_TIVA4" x="47" y="17" w="30" h="5" align="right"/>
  <label name="LBSM_ALI5" x="0" y="22" w="15" h="5"/>
  <label name="LBSM_TIMP5" x="16" y="22" w="30" h="5" align="right"/>
  <label name="LBSM_TIVA5" x="47" y="22" w="30" h="5" align="right"/>
  <label name="LBSM_ALI6" x="0" y="27" w="15" h="5"/>
  <label name="LBSM_TIMP6" x="16" y="27" w="30" h="5" align="right"/>
  <label name="LBSM_TIVA6" x="47" y="27" w="30" h="5" align="right"/>
  <label name="LT_TMER" x="120" y="2" w="35" h="5"><text>Merce</text></label>
  <label name="LBSM_TMER" x="155" y="2" w="35" h="5" align="right"/>
  <label name="LT_TSCO" x="120" y="7" w="35" h="5"><text>Sconti</text></label>
  <label name="LBSM_TSCO" x="155" y="7" w="35" h="5" align="right"/>
  <label name="LT_TSPE" x="120" y="12" w="35" h="5"><text>Spese</text></label>
  <label name="LBSM_TSPE" x="155" y="12" w="35" h="5" align="right"/>
  <label name="LT_TNET" x="120" y="17" w="35" h="5"><text>Netto</text></label>
  <label name="LBSM_TNET" x="155" y="17" w="35" h="5" align="right"/>
  <label name="LT_TIMP" x="120" y="22" w="35" h="5"><text>Imponibile</text></label>
  <label name="LBSM_TIMP" x="155" y="22" w="35" h="5" align="right"/>
  <label name="LT_TIVA" x="120" y="27" w="35" h="5"><text>IVA</text></label>
  <label name="LBSM_TIVA" x="155" y="27" w="35" h="5" align="right"/>
  <label name="LT_TOTALE" x="120" y="32" w="35" h="5" bold="1"><text>Totale</text></label>
  <label name="LBSM_TOTGEN" x="155" y="32" w="35" h="5" bold="1" align="right"/>
  <label name="LBS_UTENTE" x="0" y="40" w="100" h="5" size="8"/>
 </band>
 <band kind="pageFooter" height="6">
  <label name="LB_SEGUE" x="150" y="0" w="40" h="5" align="right" visibleRule="PAGE &lt; PAGES"><text>Segue -&gt;</text></label>
 </band>
</report>
)XML";

// Rounds to two decimals before formatting, so the picture receives the amount already at the
// precision it prints.
QString importoStampa(double v)
{
    return Formatta_picture(Arrotonda(2, v), {.picture = QStringLiteral("@ZE 999.999.999.999,99"), .decimali = 2});
}

void etichetta(Report &r, const QString &nome, const QString &valore)
{
    Imposta_elemento_report(r, nome, valore, Elemento_label);
}

bool sceltaSi(const QString &testo)
{
    return Chiedi_conferma(testo, kCaption, 292) == ui::IDYES;
}

} // namespace

// Holds the movement by reference, so the movement must outlive this object. The pipes belong to
// whichever report was connected last.
struct Stampe_movimento::Impl
{
    Movimento_magazzino &mov;
    Report stampa, stampamov, prelievo;
    Tabella gruppi{QStringLiteral("GRUPPI")};
    std::vector<std::unique_ptr<Pipeline>> pipes;
    bool in_stampa = false; // the print flag: the traversal positions ARTICOLI
    bool layout_registrazione = false;
    // A partner not found: the counter sale's print stands on the first
    // customer, the others past the last record.
    bool primo_partner = false;

    explicit Impl(Movimento_magazzino &m) : mov(m) {}

    Tabella &t(const char *nome) { return mov.Tabella_di(QString::fromLatin1(nome)); }

    // Only the value "F" selects the suppliers; any other value, an empty one included, selects
    // the customers.
    Tabella &partner() { return mov.causale.cli_for == u"F" ? t("FORNITOR") : t("CLIENTI"); }

    // Opened on first need and kept open for later prints. If opening fails the table is closed
    // again, and collega then simply leaves out PP_GRUPPI.
    void apriGruppi()
    {
        if (gruppi.IsOpen())
            return;
        Tabella catalogo(QStringLiteral("TABM2"));
        if (!Apri_archivi(false, {&gruppi}, {QStringLiteral("GRUPPI")}, catalogo, true))
            gruppi.Close();
    }

    // The sources of the prints: the buffer from its first line, the
    // company, the partner and the saved header on their records.
    void collega(Report &r, bool posiziona)
    {
        // Pipelines left from an earlier connection of this report must go first, or they would
        // stay attached beside the new ones.
        scollega(r);
        Tabella &buffer = mov.Buffer();
        Tabella &ditta = t("DITTA");
        Tabella &articoli = t("ARTICOLI");
        Tabella &movmag = t("MOVMAG");
        Tabella &cf = partner();
        apriGruppi();
        // Switched off for the duration of the print; ripristina switches it on again, so each
        // call of collega needs a matching ripristina on the same report.
        for (Tabella *x : {&buffer, &ditta, &articoli, &movmag, &cf})
            x->Imposta_modo_veloce(false);
        // With posiziona false the tables stay on the records they are on, and positioning is up
        // to the caller.
        if (posiziona) {
            ditta.Refresh();
            ditta.GoTop();
            cf.Refresh();
            cf.SetOrder(1);
            const int mmcc = mov.testata.mmcc, ssss = mov.testata.ssss;
            uint32_t rec = 0;
            // The key is account group and subaccount, each at width 4. A subaccount of 0 skips
            // the search and leaves rec at 0, as a failed search does.
            if (ssss > 0 && cf.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)))
                rec = cf.RecNo();
            // Skipping past the last record makes cf.Eof() true, which also gives the customer
            // pipeline the tag 0 further down.
            if (rec == 0 && primo_partner)
                cf.GoTop();
            else if (rec == 0)
                cf.GoBottom(), cf.Skip(1);
            // A movement without a saved header has record 0, and MOVMAG then stays where it was.
            if (mov.Record_testata()) {
                movmag.Refresh();
                movmag.Go(mov.Record_testata());
            }
            buffer.GoTop();
        }
        // The report gets a plain pointer while pipes keeps the ownership, so a pipeline must be
        // detached before it is destroyed.
        auto aggiungi = [&](std::unique_ptr<Pipeline> p) {
            r.attach(p.get());
            pipes.push_back(std::move(p));
        };
        auto linee = report::tablePipeline(QStringLiteral("PP_STAMPA"), buffer);
        Pipeline *pp_articoli = nullptr, *pp_gruppi = nullptr;
        auto art = report::tablePipeline(QStringLiteral("PP_ARTICOLI"), articoli, true);
        // The plain pointer is taken now because the callback below needs it after the unique_ptr
        // has been moved into pipes; the move does not change the object's address.
        pp_articoli = art.get();
        std::unique_ptr<Pipeline> gru;
        if (gruppi.IsOpen()) {
            gru = report::tablePipeline(QStringLiteral("PP_GRUPPI"), gruppi, true);
            pp_gruppi = gru.get();
        }
        // Brings the article table to the record of the buffer's current line. Outside a print,
        // for instance in the designer, it returns at once and moves nothing.
        linee->traversal = [this, &buffer, &articoli, pp_articoli, pp_gruppi](Pipeline &) {
            if (!in_stampa)
                return;
            // Off by default for each line, so a line without an article does not show the data of
            // the article before it.
            pp_articoli->enabled = false;
            if (pp_gruppi)
                pp_gruppi->enabled = false;
            // The bars make the search match whole codes: ".1" is found as "|.1|", while a code
            // such as ".12" is not. Codes in the list carry no article, and the line ends here.
            const QString speciale = Codice_riga_speciale(buffer.GetTrimString("ARTICOLO"));
            static const QString esclusi = QStringLiteral("|.1|.2|.3|.4|.5|.6|.9|");
            if (!speciale.isEmpty() && esclusi.contains(QLatin1Char('|') + speciale + QLatin1Char('|')))
                return;
            const int rec = buffer.GetInteger("RECART");
            // RECART is taken as a record number for type A lines only. If the move ends past the
            // last record, the article pipeline stays off.
            if (buffer.GetTrimString("TIPO").toUpper() == u"A" && rec > 0) {
                articoli.Go(uint32_t(rec));
                pp_articoli->enabled = !articoli.Eof();
            }
        };
        aggiungi(std::move(linee));
        aggiungi(std::move(art));
        if (gru)
            aggiungi(std::move(gru));
        aggiungi(report::tablePipeline(QStringLiteral("PP_DITTA"), ditta, true));
        auto pc = report::tablePipeline(QStringLiteral("PP_CLIENTI"), cf, true);
        pc->tag = cf.Eof() ? 0 : int(cf.RecNo());
        aggiungi(std::move(pc));
        aggiungi(report::tablePipeline(QStringLiteral("PP_MOVMAG"), movmag, true));
    }

    // Detaches before clearing, because clearing destroys the pipelines the report still points
    // to.
    void scollega(Report &r)
    {
        for (auto &p : pipes)
            r.detach(p.get());
        pipes.clear();
    }

    void ripristina(Report &r)
    {
        scollega(r);
        // Both partner tables are switched back, whichever of them the print used, so this does
        // not depend on the cause still being the same.
        for (const char *n : {"DITTA", "ARTICOLI", "MOVMAG", "CLIENTI", "FORNITOR"})
            t(n).Imposta_modo_veloce(true);
        mov.Buffer().Imposta_modo_veloce(true);
        Tabella &ditta = t("DITTA");
        ditta.GoTop();
    }

    void margini(Report &r) { Margini_postazione(r); }

    // Prints the report under the print flag; a failure is shown.
    void manda_in_stampa(Report &r)
    {
        // The flag surrounds the print alone, since the line callback moves ARTICOLI only while it
        // is set. A print that returns false without an error text ends silently.
        in_stampa = true;
        QString errore;
        if (!r.print(&errore) && !errore.isEmpty())
            Mostra_messaggio(errore);
        in_stampa = false;
    }

    // The totals labels; prefisso "LBS_" (document) or "LBSM_" (registration).
    void totali(Report &r, const QString &prefisso)
    {
        // Writes six VAT slots and then the grand totals. With the prefix "LBS_" the first slot
        // goes to LBS_ALI1, LBS_TIMP1 and LBS_TMER1, while the grand total of the goods goes to
        // LBS_TMER, without a number. A slot without a VAT code gets empty texts, so nothing from
        // an earlier print or from the template remains in it.
        const Totali_movimento &tt = mov.totali;
        for (int n = 0; n < 6; ++n) {
            const QString s = QString::number(n + 1);
            const QString codice = tt.iva[n].trimmed();
            etichetta(r, prefisso + QStringLiteral("ALI") + s, codice.isEmpty() ? QString() : tt.aliquote_slot[n]);
            etichetta(r, prefisso + QStringLiteral("TIMP") + s,
                      codice.isEmpty() ? QString() : importoStampa(tt.imponibile[n]));
            etichetta(r, prefisso + QStringLiteral("TIVA") + s,
                      codice.isEmpty() ? QString() : importoStampa(tt.imposta[n]));
            const std::pair<const char *, double> slot[] = {{"TMER", tt.merce_slot[n]},
                                                            {"TSCO", tt.sconto_slot[n]},
                                                            {"TSPE", tt.spese_slot[n]},
                                                            {"TNET", tt.netta_slot[n]}};
            for (const auto &[nome, v] : slot)
                etichetta(r, prefisso + QString::fromLatin1(nome) + s, codice.isEmpty() ? QString() : importoStampa(v));
        }
        etichetta(r, prefisso + QStringLiteral("SCONTI"), tt.sconti_slot);
        const std::pair<const char *, double> valori[] = {{"TMER", tt.tmer},  {"TSCO", tt.tsco}, {"TSPE", tt.tspe},
                                                          {"TNET", tt.tnet},  {"TIMP", tt.timp}, {"TIVA", tt.tiva},
                                                          {"TOTGEN", tt.tgen}};
        for (const auto &[nome, v] : valori)
            etichetta(r, prefisso + QString::fromLatin1(nome), importoStampa(v));
    }

    // The designer on a report's template (a print model first prepared).
    void disegna(Report &r, const QString &modello, bool posiziona)
    {
        // An empty modello means the report already holds its layout, so nothing is prepared. If
        // preparation fails, the function returns before anything is connected.
        if (!modello.isEmpty() && !Prepara_stampa_documento(r, modello, false))
            return;
        collega(r, posiziona);
        // The designer opens only for a layout that has a template file; the tables are restored
        // either way.
        if (!r.templateFileName.isEmpty())
            r.showDesigner();
        ripristina(r);
    }

    void comuni(Report &r, const Testi_stampa_movimento &testi)
    {
        etichetta(r, QStringLiteral("LBS_DESCCOM"), testi.desccom);
        etichetta(r, QStringLiteral("LBS_UTENTE"),
                  Sessione_corrente().Codice_utente + QStringLiteral(" - ") + Sessione_corrente().Nome_utente);
    }
};

// The second name is tried only when the first fails to load. If both fail, the flag stays false
// and each registration print loads the built-in layout instead.
Stampe_movimento::Stampe_movimento(Movimento_magazzino &movimento) : d(std::make_unique<Impl>(movimento))
{
    // Loaded once, as the form does when it is shown.
    // The models area is found by name; the shipped copy has a lower-case extension.
    d->layout_registrazione = Carica_modello_report(d->stampamov, kRegistrazione) ||
                              Carica_modello_report(d->stampamov, QStringLiteral("Movimenti - Registrazione.rtm"));
}

Stampe_movimento::~Stampe_movimento()
{
    for (Report *r : {&d->stampa, &d->stampamov, &d->prelievo})
        d->scollega(*r);
}

report::Report &Stampe_movimento::RP_STAMPA()
{
    return d->stampa;
}
report::Report &Stampe_movimento::RP_STAMPAMOV()
{
    return d->stampamov;
}
report::Report &Stampe_movimento::RP_STAMPAPRELIEVO()
{
    return d->prelievo;
}

// Sets the switch that Dopo_salvataggio reads; answering no turns it off again.
void Stampe_movimento::TB_ATTIVASTAMPAClick()
{
    stampa_vendita = sceltaSi(QStringLiteral("Si vuole attivare la stampa della Vendita al Dettaglio ?"));
}

void Stampe_movimento::TB_ATTIVASTAMPAMOVClick()
{
    stampa_registrazione = sceltaSi(QStringLiteral("Si vuole attivare la stampa del Movimento ?"));
}

// Type V can give both prints, the document first. J can give only the document, C and S only the
// registration. Other types print nothing, whatever the switches say.
void Stampe_movimento::Dopo_salvataggio(const Testi_stampa_movimento &t)
{
    const QString tipo = d->mov.causale.tipo;
    if (stampa_vendita && (tipo == u"V" || tipo == u"J"))
        Stampa_documento(t);
    if (stampa_registrazione && (tipo == u"C" || tipo == u"S" || tipo == u"V"))
        Stampa_registrazione(t);
}

void Stampe_movimento::Stampa_documento(const Testi_stampa_movimento &t)
{
    Report &r = d->stampa;
    if (!Prepara_stampa_documento(r, t.modulo, false))
        return;
    // Set only around collega, so that a counter sale with no partner found stands on the first
    // customer and the next print goes back to the usual rule.
    d->primo_partner = t.banco;
    d->collega(r, true);
    d->primo_partner = false;
    d->margini(r);
    d->totali(r, QStringLiteral("LBS_"));
    d->comuni(r, t);
    if (t.banco) {
        // Paid at the counter, as its invoice prints it; no signature here.
        Etichette_pagato_banco(r, d->mov.totali.tgen);
        Imposta_elemento_report(r, QStringLiteral("LBS_IMGFIRMA"), QString(), Elemento_immagine);
    }
    QString sconto;
    // Compared after rounding, so a discount of 0.004 counts as none. The label is written in that
    // case too, with an empty text, to clear whatever it held.
    if (Arrotonda(2, t.sconto_merce) != 0)
        sconto = (t.banco ? QStringLiteral("Sconto Incondizionato Merce : ")
                          : QStringLiteral("Sconto Incondizionato Merce : € ")) +
                 importoStampa(t.sconto_merce) + QLatin1Char(' ') + t.descrizione_sconto_merce.trimmed();
    etichetta(r, QStringLiteral("LBS_DSCONTOMERCE"), sconto);
    etichetta(r, QStringLiteral("LBS_CLIENTE"), t.cliente.trimmed());
    etichetta(r, QStringLiteral("LBS_TIPOPAG"),
              t.tipo_pagamento_cassa.trimmed().isEmpty()
                  ? QString()
                  : QStringLiteral(" ( ") + t.tipo_pagamento_cassa.trimmed() + QStringLiteral(" )"));
    // Without a template file nothing is printed. The question appears only for a document already
    // stored; a new one goes straight to the printer.
    if (!r.templateFileName.isEmpty() &&
        (!t.memorizzato || sceltaSi(t.banco ? QStringLiteral("ATTENZIONE !\n\nSi vuole ristampare il Documento ?")
                                            : QStringLiteral("Si vuole ristampare la Vendita al Dettaglio ?"))))
        d->manda_in_stampa(r);
    // The pipelines are detached before the layout is discarded, so the next print starts from an
    // empty report.
    d->ripristina(r);
    r.reset();
}

void Stampe_movimento::Stampa_registrazione(const Testi_stampa_movimento &t)
{
    Movimento_magazzino &m = d->mov;
    Tabella &buffer = m.Buffer();
    Tabella &tab_mag = d->t("TAB_MAG");
    tab_mag.Refresh();
    tab_mag.GoTop();
    // The deposit texts need the "S" in the first record of TAB_MAG; the quantity columns need the
    // qta_depositi option as well.
    const bool depositi = !tab_mag.Eof() && tab_mag.GetTrimString("DEPOSITI").toUpper() == u"S";
    const bool colonne = depositi && qta_depositi;
    const std::filesystem::path indice =
        QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("_MOVDCA1.NTX")).toStdString();
    if (colonne) {
        buffer.CloseIndexes();
        try {
            buffer.Index(indice, QStringLiteral("ARTICOLO"));
        } catch (const TableError &) {
            // The deposit columns are filled in record order then.
        }
        // Order 0 is record order, which suits the loop by record number below and stays in force
        // for the print.
        buffer.SetOrder(0);
        Tabella &dep = d->t("DEPOSITI");
        for (uint32_t rec = 1; rec <= buffer.RecCount(); ++rec) {
            buffer.Go(rec);
            // Only article lines that are not deleted and have an article record get quantities;
            // the other lines keep the QTADEP values they had.
            if (buffer.Eof() || buffer.IsDeleted() || buffer.GetInteger("ELIMINATO") == 1 ||
                buffer.GetTrimString("TIPO").toUpper() != u"A" || buffer.GetInteger("RECART") <= 0)
                continue;
            double q[32];
            Quantita_depositi(QStringLiteral("A"), buffer.GetTrimString("ARTICOLO"), dep, q, true);
            double altri = 0;
            // Deposits 1 to 5 have a column each and 6 to 32 share the sixth. If deposit 6 holds
            // 2, deposit 7 holds 1.5 and the rest nothing, QTADEP6 becomes 3.5. Rounding at each
            // step keeps floating point errors from adding up.
            for (int i = 5; i < 32; ++i)
                altri = Arrotonda(3, altri + q[i]);
            for (int i = 0; i < 5; ++i)
                buffer.ReplaceDouble(("QTADEP" + QByteArray::number(i + 1)).constData(), q[i]);
            buffer.ReplaceDouble("QTADEP6", altri);
            buffer.Commit();
        }
    }

    Report &r = d->stampamov;
    // The built-in layout is loaded afresh for each print and discarded afterwards, whereas a
    // template loaded by the constructor stays in the report for the next one.
    if (!d->layout_registrazione) {
        r.reset();
        r.loadFromXml(QByteArray(kLayoutRegistrazione));
    }
    d->collega(r, true);
    d->totali(r, QStringLiteral("LBSM_"));
    d->comuni(r, t);
    etichetta(r, QStringLiteral("LBS_CAUSALE"), t.causale.trimmed());
    etichetta(r, QStringLiteral("LBS_PAGAMENTO"), t.pagamento.trimmed());
    Tabella &tab_dep = d->t("TAB_DEP");
    for (int i = 1; i <= 6; ++i) {
        QString nome;
        // Without the deposit columns the six captions are still written, as empty texts, so the
        // headings disappear together with the figures.
        if (colonne) {
            tab_dep.Refresh();
            tab_dep.GoTop();
            if (!tab_dep.Eof())
                nome = tab_dep.GetTrimString(("DESC" + QByteArray::number(i)).constData()).toLower();
        }
        etichetta(r, QStringLiteral("LBS_DEP%1").arg(i), nome);
    }
    if (depositi) {
        // Drops the first two characters, then keeps up to 30 and trims them: "03 Centrale" prints
        // as "Centrale".
        etichetta(r, QStringLiteral("LBS_DEP_ENTRA"), t.dep_entra.mid(2, 30).trimmed());
        etichetta(r, QStringLiteral("LBS_DEP_ESCE"), t.dep_esce.mid(2, 30).trimmed());
    }
    // Unlike the sale document, this does not ask for a template file name, since the layout may
    // come from the built-in text.
    if (!t.memorizzato || sceltaSi(QStringLiteral("Si vuole ristampare il Movimento ?")))
        d->manda_in_stampa(r);
    d->ripristina(r);
    if (!d->layout_registrazione)
        r.reset();
    if (colonne) {
        // The index is closed before its file is deleted, because Windows does not delete a file
        // that is still open in the usual way. The buffer is left without an index.
        buffer.CloseIndexes();
        QFile::remove(QString::fromStdString(indice.string()));
    }
}

void Stampe_movimento::TB_PRELIEVOClick(const Testi_stampa_movimento &t)
{
    Report &r = d->prelievo;
    if (!Prepara_stampa_documento(r, kPrelievo, false))
        return;
    Tabella &buffer = d->mov.Buffer();
    const std::filesystem::path indice =
        QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("_MOVDET1.NTX")).toStdString();
    // The value 2 sorts by article code; any other value sorts by location and then by article
    // within it.
    const bool per_codice = lista_prelievo == 2;
    bool righe = false;
    if (stato)
        stato(QStringLiteral(" Ordinamento in corso. Attendere ..."));
    buffer.CloseIndexes();
    try {
        // The condition is part of the index, so the print sees only article lines with a quantity
        // above 0 that are not marked deleted. A line of type M or with quantity 0 never reaches
        // the list.
        buffer.Index(indice, per_codice ? QStringLiteral("ARTICOLO") : QStringLiteral("UBICAZIONE+ARTICOLO"),
                     QStringLiteral("QTA>0 .AND. ELIMINATO<>1 .AND. TIPO=\"A\""));
        buffer.GoTop();
        righe = !buffer.Eof();
    } catch (const TableError &) {
        // A failed index is treated like an empty list: the message appears and nothing is
        // printed, so the lines never come out unfiltered.
        righe = false;
    }
    if (stato)
        stato(QString());
    if (!righe) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dati da prelevare inesistenti."));
    } else {
        // Connected without positioning, as going to the partner and the header is not wanted
        // here: the customer and address come from the caller's texts, and the company record and
        // first line are set just below.
        d->collega(r, false);
        Tabella &ditta = d->t("DITTA");
        ditta.Refresh();
        ditta.GoTop();
        buffer.GoTop();
        etichetta(r, QStringLiteral("LBS_P_INTETIPO"), t.cliente);
        d->comuni(r, t);
        etichetta(r, QStringLiteral("LBS_P_INDIRIZZO"), t.indirizzo);
        const int numero = d->mov.testata.numero;
        // The movement number appears only once the movement is loaded; before that the title
        // carries just the date.
        etichetta(r, QStringLiteral("LBS_P_LISTA"),
                  QStringLiteral("LISTA PRELIEVO - ") +
                      (d->mov.Caricato() ? QStringLiteral("Movimento n. ") + QString::number(numero)
                                         : QStringLiteral("Movimento ")) +
                      QStringLiteral(" del ") + t.data_registrazione);
        etichetta(r, QStringLiteral("LBS_P_ORDINAMENTO"),
                  QStringLiteral("in ordine di ") +
                      (per_codice ? QStringLiteral("Codice Articolo") : QStringLiteral("Ubicazione Articolo")));
        r.layout().tag = 0;
        d->in_stampa = true;
        QString errore;
        r.print(&errore); // errors of the picking list are not reported
        d->in_stampa = false;
    }
    // Runs after an empty list too, so the temporary index and its file are gone and the tables
    // are restored on either path.
    buffer.CloseIndexes();
    QFile::remove(QString::fromStdString(indice.string()));
    d->ripristina(r);
    r.reset();
}

// The test keeps an empty name away from disegna, which would take it to mean that the layout is
// already loaded.
void Stampe_movimento::Image3DblClick(const Testi_stampa_movimento &t)
{
    if (!t.modulo.trimmed().isEmpty())
        d->disegna(d->stampa, t.modulo, true);
}

// Opens the layout the constructor loaded, with the tables left on their current records.
void Stampe_movimento::Image5DblClick()
{
    d->disegna(d->stampamov, QString(), false);
}

void Stampe_movimento::Image11DblClick()
{
    d->disegna(d->prelievo, kPrelievo, false);
}

} // namespace vorn
