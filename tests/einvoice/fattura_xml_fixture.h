/*
 * Builds a temporary set of company archives, has the e-invoice writer produce a file from them,
 * and offers three independent checks on that file. The fixture class opens and fills the tables
 * in its constructor; a test then stores an invoice, optionally attaches extra data to it, and
 * calls the writer, in that order. The steps are tied together by record numbers kept in the
 * fixture, so the writer works on the invoice stored last. The free functions take just a file
 * path and read the result back from disk: one runs the schema validator, one extracts element
 * texts by path, one recomputes the amounts. Both error functions return an empty string for no
 * findings, so a test can print the text when it is not empty.
 */
#pragma once
// Stored invoices of a small hardware shop for the e-invoice writer: the
// company, its customers, VAT codes, payment terms and the invoice tables
// of the test area, with offline schema validation and the exchange
// system's arithmetic checks of a written file.

#include "einvoice/fattura_xml.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/scripted_services.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QXmlStreamReader>

#include <cmath>
#include <map>

namespace vorn::test {

// Filled by position in the tests, so the order of the fields is part of its interface: five
// strings, then five numbers.
struct Riga_prova
{
    // articolo and desc are decoded as UTF-8 when stored and may hold accented letters; tipo, um
    // and iva are decoded as Latin-1, so keep those to plain ASCII.
    const char *tipo, *articolo, *desc, *um, *iva;
    // importo is stored exactly as given and is not worked out from qta, prezzo and sconto1, so a
    // test has to supply a consistent amount itself. For 3 pieces at 10.00 less 10 percent that is
    // 27.00.
    double qta, prezzo, sconto1, importo, impxfat;
};

// Owns the tables and hands the writer pointers to them, so it must outlive each genera call. It
// holds one current customer and one current invoice at a time; storing another invoice moves the
// current one on and leaves the earlier records in the tables.
class Ambiente_xml
{
public:
    // Declared before the tables because members are built in this order and destroyed in reverse:
    // the work area exists before a table is opened in it and goes away after the tables are gone.
    AreaDiLavoro area;
    // Records the prompts raised during a test; ultimoMessaggio reads the text of the latest from
    // here.
    ui::ScriptedServices servizi;
    Tabella ditta{QStringLiteral("DITTA")}, clienti{QStringLiteral("CLIENTI")}, fatture{QStringLiteral("FATTURE")},
        fatalt{QStringLiteral("FATALT")}, fatmov{QStringLiteral("FATMOV")}, tab_iva{QStringLiteral("TAB_IVA")},
        totfat{QStringLiteral("TOTFAT")}, artvar{QStringLiteral("ARTVAR")}, tab_aut{QStringLiteral("TAB_AUT")},
        tab_tpa{QStringLiteral("TAB_TPA")}, condpag{QStringLiteral("CONDPAG")}, articoli{QStringLiteral("ARTICOLI")},
        clidesti{QStringLiteral("CLIDESTI")};
    // Output folder given to the writer, and the base of the paths that file() returns.
    QString cartella;
    // Record numbers, with 0 standing for none. cliente is set by the constructor, fattura by
    // nuovaFattura, extra by datiAggiuntivi.
    uint32_t cliente = 0, fattura = 0, extra = 0;
    // This and the next member are copied into the request at each genera call, so a change takes
    // effect from the following call.
    Avanzamento *avanzamento = nullptr; // the caller's status bar
    bool numera = true;                 // false: the trial file

    Ambiente_xml()
    {
        // A table added to the members has to be listed here too, and to be assigned in genera if
        // the writer needs it.
        for (Tabella *t : {&ditta, &clienti, &fatture, &fatalt, &fatmov, &tab_iva, &totfat, &artvar, &tab_aut, &tab_tpa,
                           &condpag, &articoli, &clidesti})
            apriTabella(*t, t->Nome());
        cartella = AreaDiLavoro::q(area.anno() / "XML");
        // mkpath also creates missing parent folders and succeeds when the folder is already
        // there.
        QDir().mkpath(cartella);
        // The session is not a member of this fixture, so a date left in it by an earlier test
        // would still apply; clearing it gives each fixture the same start.
        Sessione_corrente().Data_nuovo_tracciato_xml.clear();
        // The VAT number stored here is repeated as a literal in file(), so the two must be
        // changed together.
        aggiungi(ditta, {{"DI_DENOMIN", QStringLiteral("Ferramenta Bellini Srl")},
                         {"DI_PARTITA", QStringLiteral("01987654322")},
                         {"DI_CODFITR", QStringLiteral("01987654322")},
                         {"DI_REGIME", QStringLiteral("RF01")},
                         {"DI_INDSEDE", QStringLiteral("Via Emilia 112")},
                         {"DI_CAPSEDE", QStringLiteral("47121")},
                         {"DI_COMSEDE", QStringLiteral("Forlì")},
                         {"DI_PROSEDE", QStringLiteral("FC")},
                         {"DI_ISCRUFF", QStringLiteral("FO")},
                         {"DI_NUMESAT", QStringLiteral("231457")},
                         {"DI_CAPVERS", 10000.0},
                         {"DI_SOCIO", QStringLiteral("SU")},
                         {"DI_LIQUIDA", QStringLiteral("LN")},
                         {"DI_CATDIT", QStringLiteral("SRL")},
                         {"DI_TELEF", QStringLiteral("0543 21345")},
                         {"DI_EMAIL", QStringLiteral("info@bellini.it")},
                         {"DI_EMAIL", QStringLiteral("info@bellini.it")}});
        // Row layout of the table below, also filled by position; ivano goes unchanged into the
        // field of the same name.
        struct Iva
        {
            const char *codice;
            double aliquota;
            const char *natura, *esenzione;
            double ivano;
        };
        // Codes differ in one respect at a time where it matters: S22 is 22 with ivano set to 1,
        // and X2 carries the bare nature N2 instead of a subdivided one such as N2.1. X22 joins a
        // rate of 22 to a nature and X0 a zero rate to none, the two pairings that
        // Errori_aritmetica reports if they appear in a file.
        const Iva codici[] = {{"22", 22, "", "", 0},
                              {"10", 10, "", "", 0},
                              {"4", 4, "", "", 0},
                              {"S22", 22, "", "", 1},
                              {"N1", 0, "N1", "Escluso art.15", 0},
                              {"N21", 0, "N2.1", "Non soggetto art.7 ter", 0},
                              {"N22", 0, "N2.2", "Non soggetto", 0},
                              {"N31", 0, "N3.1", "Non imponibile esportazioni", 0},
                              {"N32", 0, "N3.2", "Non imponibile art.41", 0},
                              {"N33", 0, "N3.3", "Non imponibile San Marino", 0},
                              {"N34", 0, "N3.4", "Non imponibile assimilate", 0},
                              {"N35", 0, "N3.5", "Non imponibile art.8 c.1 lett.c", 0},
                              {"N36", 0, "N3.6", "Non imponibile altre", 0},
                              {"N4", 0, "N4", "Esente art.10", 0},
                              {"N5", 0, "N5", "Regime del margine", 0},
                              {"N61", 0, "N6.1", "Inversione contabile rottami", 0},
                              {"N62", 0, "N6.2", "Inversione contabile oro", 0},
                              {"N63", 0, "N6.3", "Inversione contabile subappalto", 0},
                              {"N64", 0, "N6.4", "Inversione contabile fabbricati", 0},
                              {"N65", 0, "N6.5", "Inversione contabile cellulari", 0},
                              {"N66", 0, "N6.6", "Inversione contabile elettronici", 0},
                              {"N67", 0, "N6.7", "Inversione contabile edile", 0},
                              {"N68", 0, "N6.8", "Inversione contabile energia", 0},
                              {"N69", 0, "N6.9", "Inversione contabile altri", 0},
                              {"N7", 0, "N7", "IVA assolta in altro stato UE", 0},
                              {"X2", 0, "N2", "Non soggetto", 0},
                              {"X22", 22, "N4", "", 0},
                              {"X0", 0, "", "", 0}};
        for (const Iva &c : codici)
            aggiungi(tab_iva, {{"CODICE", QString::fromLatin1(c.codice)},
                               {"ALIQUOTA", c.aliquota},
                               {"NATNEW", QString::fromLatin1(c.natura)},
                               {"ESENZIONE", QString::fromLatin1(c.esenzione)},
                               {"IVANO", c.ivano}});
        // Payment terms 1: bank receipt; 2: bank transfer with its bank.
        aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("RI.BA. 30 GG")}});
        // Neither terms record stores a number, so their order of insertion matters: nuovaFattura
        // writes PAGAMENTO 1, and a test picks this one by passing PAGAMENTO 2 in testata.
        aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("BONIFICO 60 GG")},
                           {"BANCA", QStringLiteral("Banca di Romagna")},
                           {"IBAN", QStringLiteral("IT60X0542811101000000123456")},
                           {"SWIFT", QStringLiteral("BROMITR1")}});
        aggiungi(tab_tpa, {{"CODICE", QStringLiteral("CO")},
                           {"DESC", QStringLiteral("Contanti")},
                           {"TIPO", QStringLiteral("+")},
                           {"GESTOK", QStringLiteral("F")},
                           {"TIPOSDI", QStringLiteral("MP01")}});
        aggiungi(articoli, {{"CODICE", QStringLiteral("VITE-M6")},
                            {"DESC", QStringLiteral("Vite M6")},
                            {"UNITA_MISU", QStringLiteral("PZ")},
                            {"CODICEBAR", QStringLiteral("8001234567890")}});
        aggiungi(artvar, {{"CODICE", QStringLiteral("CONAI")},
                          {"DESC", QStringLiteral("Contributo CONAI")},
                          {"TIPOCODICE", 1.0},
                          {"CODXML", 4.0},
                          {"TIPOSPE", QStringLiteral("SP09")}});
        // Customer with no changes, used by genera unless another record is named.
        cliente = nuovoCliente({});
    }

    // Stores a complete valid-looking customer first and then applies cambia over it, so a test
    // names just the fields that differ. The current customer is not switched: pass the returned
    // record to genera, or assign it to cliente.
    uint32_t nuovoCliente(Valori cambia)
    {
        // MMCC 1 and SSSS 7 are the same codes that nuovaFattura puts on the invoice. Further
        // customers get them as well unless cambia replaces them.
        const uint32_t rec = aggiungi(clienti, {{"MMCC", 1},
                                                {"SSSS", 7},
                                                {"RAG_SOC", QStringLiteral("Edilcasa Rossi Srl")},
                                                {"COD_PARTIV", QStringLiteral("12345678903")},
                                                {"INDIRIZZO", QStringLiteral("Via Roma 1")},
                                                {"CAP", QStringLiteral("20100")},
                                                {"LOCALITA", QStringLiteral("Milano")},
                                                {"PROVINCIA", QStringLiteral("MI")},
                                                {"INDICEPA", QStringLiteral("M5UXCR1")}});
        modifica(clienti, rec, cambia);
        // Each modifica in this class is followed by Unlock(0) on the same table; keep the pair
        // together when adding a step.
        clienti.Unlock(0);
        return rec;
    }

    // A stored invoice with its lines and totals record (VAT code of its
    // first line, instalments as given).
    void nuovaFattura(int numero, const QDate &data, const char *tipo, double tgen, double tiva,
                      std::initializer_list<Riga_prova> righe, Valori testata = {},
                      std::initializer_list<std::tuple<int, QDate, double>> rate = {})
    {
        // NUMERO, DATA and CODCAUSA link the invoice to its lines, and the totals record repeats
        // them with the cause under CAUSAM. tgen and tiva are stored as passed, not summed from
        // righe.
        fattura = aggiungi(fatture, {{"NUMERO", double(numero)},
                                     {"DATA", data},
                                     {"CODCAUSA", 1},
                                     {"TIPO_CAUSA", QString::fromLatin1(tipo)},
                                     {"MMCC", 1},
                                     {"SSSS", 7},
                                     {"TGEN", tgen},
                                     {"TIVA", tiva},
                                     {"PAGAMENTO", 1}});
        // Overrides reach the invoice record alone. A NUMERO or DATA changed here would no longer
        // match the lines and totals below, which use the arguments.
        modifica(fatture, fattura, testata);
        fatture.Unlock(0);
        for (const Riga_prova &r : righe)
            aggiungi(fatmov, {{"NUMERO", double(numero)},
                              {"DATA", data},
                              {"CODCAUSA", 1},
                              {"TIPO", QString::fromLatin1(r.tipo)},
                              {"ARTICOLO", QString::fromUtf8(r.articolo)},
                              {"DESC", QString::fromUtf8(r.desc)},
                              {"UM", QString::fromLatin1(r.um)},
                              {"IVA", QString::fromLatin1(r.iva)},
                              {"QTA", r.qta},
                              {"PREZZO", r.prezzo},
                              {"SCONTO1", r.sconto1},
                              {"IMPORTO", r.importo},
                              {"IMPXFAT", r.impxfat}});
        // righe must hold at least one line, since its first element is read without a test. With
        // lines at 22 and at N4, in that order, C_IVA1 receives 22 alone.
        const uint32_t tot = aggiungi(totfat, {{"DATA", data},
                                               {"NUMERO", double(numero)},
                                               {"CAUSAM", 1},
                                               {"C_IVA1", QString::fromLatin1(righe.begin()->iva)}});
        int n = 1;
        for (const auto &[k, d, imp] : rate) {
            // Instalments go into numbered columns starting from 1: the second tuple fills
            // SCA_TIPO2, SCA_DATA2 and SCA_IMPO2. The number of tuples must stay within the
            // columns the table has.
            const QByteArray i = QByteArray::number(n++);
            // Selects the totals record again before each instalment, so the three writes and the
            // commit apply to it.
            totfat.Go(tot);
            totfat.ReplaceDouble(("SCA_TIPO" + i).constData(), k);
            totfat.ReplaceDate(("SCA_DATA" + i).constData(), d);
            totfat.ReplaceDouble(("SCA_IMPO" + i).constData(), imp);
            totfat.Commit();
        }
        totfat.Unlock(0);
        // Drops the extra record of the previous invoice, which would otherwise be sent with this
        // one. For the same reason datiAggiuntivi has to be called after nuovaFattura.
        extra = 0;
    }

    // Attaches an extra record to the current invoice and remembers it for genera. A second call
    // for the same invoice adds another record, and the later one is used.
    void datiAggiuntivi(Valori valori)
    {
        // The empty list changes no field; the call serves to select the invoice record for the
        // two reads that follow.
        modifica(fatture, fattura, {});
        // Number and date come from the stored record, so values overridden through testata are
        // followed here.
        const int numero = fatture.GetInteger("NUMERO");
        const QDate data = fatture.GetDate("DATA");
        fatture.Unlock(0);
        extra = aggiungi(fatalt, {{"NUMERO", double(numero)}, {"DATA", data}, {"CODCAUSA", 1}});
        modifica(fatalt, extra, valori);
        fatalt.Unlock(0);
    }

    // Fills a fresh request from the current state and returns the writer's answer unchanged. It
    // can be called repeatedly on one invoice, for example with another document type or customer.
    QString genera(const QString &tipo_documento = {}, uint32_t rec_cliente = 0)
    {
        Archivi_fattura_xml a;
        a.ditta = &ditta;
        a.clienti = &clienti;
        a.fatture = &fatture;
        a.fatalt = &fatalt;
        a.fatmov = &fatmov;
        a.tab_iva = &tab_iva;
        a.totfat = &totfat;
        a.artvar = &artvar;
        a.tab_aut = &tab_aut;
        a.tab_tpa = &tab_tpa;
        a.condpag = &condpag;
        a.articoli = &articoli;
        a.clidesti = &clidesti;
        // Record 0 means the default customer, so genera() uses cliente while genera({}, rec) uses
        // rec.
        a.record_cliente = rec_cliente != 0 ? rec_cliente : cliente;
        a.record_fattura = fattura;
        // Still 0 unless datiAggiuntivi has run since the invoice was stored.
        a.record_fatalt = extra;
        a.cartella_xml = cartella;
        a.tipo_documento = tipo_documento;
        a.modo_ean = 2;
        a.avanzamento = avanzamento;
        a.numera = numera;
        return Genera_xml_fattura_elettronica(a);
    }

    // Only builds the name and does not look at the disk: progressivo 00001 gives
    // IT01987654322_00001.xml inside cartella.
    QString file(const QString &progressivo) const
    {
        return cartella + QStringLiteral("/IT01987654322_") + progressivo + QStringLiteral(".xml");
    }

    // Tests for an empty list first because back() on an empty container is undefined.
    QString ultimoMessaggio() const
    {
        return servizi.prompts.calls.empty() ? QString() : servizi.prompts.calls.back().text;
    }
};

// Offline validation against the official schema; "" when valid.
inline QString Errori_schema(const QString &file)
{
    // VORN_SOURCE_DIR must be defined by the build as a string literal; the schema folder is found
    // relative to it, beside the source tree.
    const QString base = QStringLiteral(VORN_SOURCE_DIR) + QStringLiteral("/../shared/fatturapa");
    QProcess p;
    // Starts from the inherited environment so that PATH and the rest stay available to the child
    // process; replacing it with the catalog variable alone would lose them.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The catalog maps the addresses of imported schemas to local copies, which --nonet makes
    // necessary because the validator may not fetch them.
    env.insert(QStringLiteral("XML_CATALOG_FILES"), base + QStringLiteral("/catalog.xml"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xmllint"),
            {QStringLiteral("--nonet"), QStringLiteral("--noout"), QStringLiteral("--schema"),
             base + QStringLiteral("/Schema_del_file_xml_FatturaPA_v1.2.2.xsd"), file});
    // A limit of -1 waits until the process ends, instead of giving up after Qt's default of 30
    // seconds.
    p.waitForFinished(-1);
    return p.exitCode() == 0 ? QString() : QString::fromLocal8Bit(p.readAllStandardError());
}

// Texts of the elements whose path ends with the given one ("A/B"), in
// document order; an element with children gives its text content.
inline QStringList Valori_xml(const QString &file, const QString &percorso)
{
    QFile f(file);
    // An EXPECT is used because the fatal ASSERT form cannot appear in a function that returns a
    // value. The test is marked as failed and the function goes on.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    QXmlStreamReader r(&f);
    // pila holds the names of the elements open at the moment, outermost first; every name pushed
    // must be popped exactly once.
    QStringList pila, valori;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            // name() leaves out the namespace prefix, so paths are written without one.
            pila << r.name().toString();
            const QString p = pila.join(QLatin1Char('/'));
            // The slash in front makes the match fall on whole names: B matches A/B but not A/XB.
            if (p == percorso || p.endsWith(QLatin1Char('/') + percorso)) {
                // Reads through to the matching end tag, so a further match nested inside this
                // element is not listed separately.
                valori << r.readElementText(QXmlStreamReader::IncludeChildElements);
                // That end tag has been consumed and will not reach the branch below, so the name
                // is removed here.
                pila.removeLast();
            }
        } else if (r.isEndElement()) {
            pila.removeLast();
        }
    }
    // Malformed XML also ends the loop, so without this check a truncated file would look like one
    // with fewer values.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return valori;
}

// The exchange system's arithmetic: line totals, summaries against their
// lines and rates, natures against zero rates, the document total. ""
// when every check passes.
inline QString Errori_aritmetica(const QString &file)
{
    QFile f(file);
    // A file that cannot be opened yields a text, not an empty string, so it is not mistaken for a
    // correct one.
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("missing file");
    QXmlStreamReader r(&f);
    // The defaults describe a line whose optional elements are absent: without Quantita the
    // quantity counts as 1, so a price of 5.00 must have a total of 5.00.
    struct Linea
    {
        double qta = 1, prezzo = 0, totale = 0, aliquota = 0;
        QString natura;
        std::vector<double> sconti;
    };
    std::vector<Linea> linee;
    struct Riep
    {
        double aliquota = 0, imponibile = 0, imposta = 0;
        QString natura;
    };
    std::vector<Riep> riep;
    // NAN marks a document that states no total, which 0 could not do because 0 is a possible
    // amount.
    double totale_doc = NAN;
    // AliquotaIVA and Natura occur in both lines and summaries; these flags tell which of the two
    // is being read.
    bool in_linea = false, in_riep = false;
    QString errori;
    QStringList pila;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const QString n = r.name().toString();
            pila << n;
            // The order of the branches matters. ScontoMaggiorazione has to be caught before the
            // general branch for children of a line, which would swallow the element whole and
            // lose its Percentuale.
            if (n == QLatin1String("DettaglioLinee")) {
                linee.emplace_back();
                in_linea = true;
            } else if (n == QLatin1String("DatiRiepilogo")) {
                riep.emplace_back();
                in_riep = true;
            } else if (in_linea && n == QLatin1String("ScontoMaggiorazione")) {
                // Its Percentuale is read below.
            } else if (in_linea && pila.size() >= 2 && pila.at(pila.size() - 2) == QLatin1String("DettaglioLinee")) {
                // Children that are not compared below are read and dropped with everything inside
                // them, so their inner elements cannot be taken for line fields.
                const QString t = r.readElementText(QXmlStreamReader::IncludeChildElements);
                pila.removeLast();
                Linea &l = linee.back();
                if (n == QLatin1String("Quantita"))
                    l.qta = t.toDouble();
                else if (n == QLatin1String("PrezzoUnitario"))
                    l.prezzo = t.toDouble();
                else if (n == QLatin1String("PrezzoTotale"))
                    l.totale = t.toDouble();
                else if (n == QLatin1String("AliquotaIVA"))
                    l.aliquota = t.toDouble();
                else if (n == QLatin1String("Natura"))
                    l.natura = t;
            } else if (in_linea && n == QLatin1String("Percentuale")) {
                // Reached only inside ScontoMaggiorazione, the one child of a line that is entered
                // and not consumed. Percentages are kept in document order.
                linee.back().sconti.push_back(r.readElementText().toDouble());
                pila.removeLast();
            } else if (in_riep) {
                const QString t = r.readElementText(QXmlStreamReader::IncludeChildElements);
                pila.removeLast();
                Riep &x = riep.back();
                if (n == QLatin1String("AliquotaIVA"))
                    x.aliquota = t.toDouble();
                else if (n == QLatin1String("Natura"))
                    x.natura = t;
                else if (n == QLatin1String("ImponibileImporto"))
                    x.imponibile = t.toDouble();
                else if (n == QLatin1String("Imposta"))
                    x.imposta = t.toDouble();
            } else if (n == QLatin1String("ImportoTotaleDocumento")) {
                totale_doc = r.readElementText().toDouble();
                pila.removeLast();
            }
        } else if (r.isEndElement()) {
            // Elements read as text above have already had their end tag consumed and their name
            // popped, so only the others arrive here.
            const QString n = r.name().toString();
            if (n == QLatin1String("DettaglioLinee"))
                in_linea = false;
            if (n == QLatin1String("DatiRiepilogo"))
                in_riep = false;
            pila.removeLast();
        }
    }
    // After a parse error the collected lines and summaries may be incomplete, so the error is
    // returned in place of misleading arithmetic differences.
    if (r.hasError())
        return r.errorString();
    // Keyed by rate and nature together, so N2.1 and N2.2 stay apart although both have rate 0.
    // Rates are parsed numbers, so 22.0 and 22.00 share a key.
    std::map<std::pair<double, QString>, double> per_aliquota;
    for (size_t i = 0; i < linee.size(); ++i) {
        const Linea &l = linee[i];
        // Discounts apply one after another, not as a sum. Price 10.00 with 10 and 5 percent
        // becomes 9.00, then 8.55; for 3 pieces the expected total is 25.65.
        double v = l.prezzo;
        for (double s : l.sconti)
            v = v * (1 - s / 100);
        v *= l.qta;
        // Allows a difference of one cent; the extra 0.0001 keeps binary rounding from rejecting
        // an exact cent. Against 25.65, a stated 25.64 passes and 25.63 is reported.
        if (std::abs(v - l.totale) > 0.0101)
            errori += QStringLiteral("line %1 total %2 expected %3; ").arg(i + 1).arg(l.totale).arg(v);
        // True when both conditions hold or neither does: rate 0 with no nature, or rate 22 with a
        // nature. Exactly one of the two must hold for a valid line.
        if ((l.aliquota == 0) == l.natura.isEmpty())
            errori += QStringLiteral("line %1 rate and nature; ").arg(i + 1);
        per_aliquota[{l.aliquota, l.natura}] += l.totale;
    }
    std::map<std::pair<double, QString>, double> riep_aliquota;
    double somma = 0;
    for (const Riep &x : riep) {
        // Tax is recomputed from the taxable amount of each summary: 100.10 at 22 percent gives
        // 22.022, so 22.02 is accepted.
        if (std::abs(x.imponibile * x.aliquota / 100 - x.imposta) > 0.0101)
            errori += QStringLiteral("summary %1 tax %2; ").arg(x.aliquota).arg(x.imposta);
        if ((x.aliquota == 0) == x.natura.isEmpty())
            errori += QStringLiteral("summary %1 rate and nature; ").arg(x.aliquota);
        // Adds up, so several summaries with the same rate and nature are compared with their
        // lines as one group.
        riep_aliquota[{x.aliquota, x.natura}] += x.imponibile;
        somma += x.imponibile + x.imposta;
    }
    for (const auto &[k, v] : per_aliquota)
        if (std::abs(riep_aliquota[k] - v) > 0.0101)
            errori += QStringLiteral("summary %1 %2 taxable %3 lines %4; ")
                          .arg(k.first)
                          .arg(k.second)
                          .arg(riep_aliquota[k])
                          .arg(v);
    // Compares the stated total with the sum of taxable amounts and taxes: one summary of 100.00
    // plus 22.00 requires 122.00. The check is skipped when the document gives no total.
    if (!std::isnan(totale_doc) && std::abs(somma - totale_doc) > 0.0101)
        errori += QStringLiteral("document total %1 summaries %2; ").arg(totale_doc).arg(somma);
    // Findings accumulate, so one run reports every failed check and not just the first.
    return errori;
}

} // namespace vorn::test
