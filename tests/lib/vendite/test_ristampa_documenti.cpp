// The reprint of stored customer documents: the selection, the checks of
// each document with their questions, the groups by print model printed
// in number order through the invoice's own print, the recomputed total
// told when it differs from the stored one, and nothing written back.
#include "lib/vendite/ristampa_documenti.h"

#include "../avanzamento_prova.h"
#include "../documenti/fattura_fixture.h"
#include "lib/archivi/sessione.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/registrazioni/fattura_registrazione.h"
#include "lib/vendite/stampa_fatture.h"
#include "support/stampe_pdf.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <set>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Ambiente_ristampa : Ambiente_fattura, Dati_conferma
{
    Dati_fattura &e = dati;
    Tabella modelli{QStringLiteral("MODELLI")};
    QTemporaryDir cartella;
    Stampe_pdf stampe{cartella.path()};
    QString xmlpdf;

    Ambiente_ristampa() : Dati_conferma(dati)
    {
        apriTabella(modelli, modelli.Nome());
        aggiungi(modelli, {{"NOME", QStringLiteral("FATTURA")}, {"DESC", QStringLiteral("Fattura cliente")}});
        aggiungi(modelli, {{"NOME", QStringLiteral("NOTA")}, {"DESC", QStringLiteral("Nota di credito")}});
        modelli.Unlock(0);
        EXPECT_TRUE(Modello_stampa(QStringLiteral("FATTURA"), QStringLiteral("FATTURA_CLIENTE.rtm")));
        EXPECT_TRUE(Modello_stampa(QStringLiteral("NOTA"), QStringLiteral("FATTURA_CLIENTE.rtm")));
        // Every archive PDF a print might write lands here.
        xmlpdf = AreaDiLavoro::q(area.anno() / "XMLPDF");
        QDir().mkpath(xmlpdf);
        Sessione_corrente().Area_xmlpdf = xmlpdf;
    }
    ~Ambiente_ristampa() { Sessione_corrente().Area_xmlpdf.clear(); }

    // One line saved through the confirmation, cash, no discounts; its
    // FATTURE record.
    uint32_t salva(uint32_t causale, const char *articolo, double qta, double prezzo,
                   const QDate &data = QDate(2025, 3, 10), const std::vector<Nuova_riga_fattura> &altre = {})
    {
        Documento_fattura d;
        EXPECT_TRUE(d.Apri());
        Conferma_fattura c(d);
        c.uscite = [] {};
        d.Nuovo();
        d.testata.data = data;
        EXPECT_TRUE(d.RicercaTabella(2025));
        EXPECT_TRUE(d.Applica_causale(int(causale), false));
        d.testata.causale = int(causale);
        EXPECT_TRUE(d.Applica_cliente(1, 7));
        d.testata.eseiva = d.cliente.esenzione;
        d.testata.deposito = 2;
        // A credit note carries no payment terms.
        d.testata.pagamento = causale == e.nota ? 0 : int(e.contanti);
        d.testata.sconto1 = d.testata.sconto2 = d.testata.scontopag = 0;
        Nuova_riga_fattura r;
        r.articolo = QString::fromLatin1(articolo);
        r.qta = qta;
        r.prezzo = prezzo;
        r.prezzo_dato = true;
        EXPECT_TRUE(d.Aggiungi_riga(r));
        for (const Nuova_riga_fattura &x : altre)
            EXPECT_TRUE(d.Aggiungi_riga(x));
        EXPECT_TRUE(c.Salva()) << servizi.prompts.texts().join(u'|').toStdString();
        return c.record;
    }
    double tgen(uint32_t r)
    {
        e.fatture.Refresh();
        e.fatture.Go(r);
        return e.fatture.GetDouble("TGEN");
    }
    QStringList pdf_archivio() const
    {
        QStringList f;
        for (QDirIterator i(xmlpdf, {QStringLiteral("*.pdf"), QStringLiteral("*.PDF")}, QDir::Files,
                            QDirIterator::Subdirectories);
             i.hasNext();)
            f << i.next();
        return f;
    }
    int ristampa(const Selezione_ristampa &s, Avanzamento *avanzamento = nullptr)
    {
        Documento_fattura d(QStringLiteral("_FATMRS"));
        EXPECT_TRUE(d.Apri());
        return Ristampa_documenti(d, s, avanzamento);
    }
};

// By hand, 22 % on A1 and 10 % on A2:
//   121  A1 4 x 9.50 = 38.00 + 8.36 = 46.36
//   122  A2 3 x 20.00 = 60.00 + 6.00 = 66.00 (12.03.2025)
//   4    credit note A1 1 x 9.50 = 9.50 + 2.09 = 11.59
struct Tre_documenti
{
    uint32_t f121, f122, nc4;
};

Tre_documenti salva_tre(Ambiente_ristampa &a)
{
    Tre_documenti t;
    t.f121 = a.salva(a.e.fattura, "A1", 4, 9.5);
    t.f122 = a.salva(a.e.fattura, "A2", 3, 20, QDate(2025, 3, 12));
    modifica(a.e.causali, a.e.nota, {{"MODULO", QStringLiteral("NOTA")}});
    a.e.causali.Unlock(0);
    t.nc4 = a.salva(a.e.nota, "A1", 1, 9.5);
    return t;
}

} // namespace

TEST(RistampaDocumenti, GroupsByModelPrintInNumberOrderFromTheStoredDocuments)
{
    Ambiente_ristampa a;
    const Tre_documenti t = salva_tre(a);
    ASSERT_DOUBLE_EQ(a.tgen(t.f121), 46.36);
    ASSERT_DOUBLE_EQ(a.tgen(t.f122), 66.00);
    ASSERT_DOUBLE_EQ(a.tgen(t.nc4), 11.59);
    a.servizi.prompts.calls.clear();

    // Two models: the list told (OK), then one question per model, both Yes.
    a.servizi.prompts.answers = {1, 6, 6};
    EXPECT_EQ(a.ristampa({}), 3) << a.servizi.prompts.texts().join(u'|').toStdString();
    const QStringList testi = a.servizi.prompts.texts();
    ASSERT_EQ(testi.size(), 3) << testi.join(u'|').toStdString();
    EXPECT_EQ(testi[0], QStringLiteral("ATTENZIONE !\n\nNella selezione dei documenti sono stati riscontrati modelli "
                                       "di stampa diversi.\n\nVerranno ristampati i documenti nel seguente ordine "
                                       ":\n\nFattura cliente\nNota di credito\n\nAlla chiusura della stampa dei "
                                       "documenti riferiti ad un modello verrà\nautomaticamente proposta la "
                                       "ristampa dei documenti del modello successivo.\n\nInoltre per ogni modello "
                                       "verrà richiesto se effettuare la ristampa."));
    EXPECT_EQ(testi[1], QStringLiteral("ATTENZIONE !\n\nRistampa documenti per il modello : Fattura cliente.\n\n"
                                       "Confermi ?"));
    EXPECT_EQ(a.servizi.prompts.calls[1].caption, QStringLiteral(" Ristampa Documenti "));
    // One job per model, the models as first met in the archive (the
    // credit note was written last), each model's documents in number order.
    ASSERT_EQ(a.stampe.testi.size(), 2);
    const QString &fatture = a.stampe.testi[0], &nota = a.stampe.testi[1];
    EXPECT_TRUE(nota.contains(QStringLiteral("NOTA DI CREDITO N. 4 "))) << nota.toStdString();
    EXPECT_TRUE(nota.contains(QStringLiteral("11,59")));
    EXPECT_FALSE(nota.contains(QStringLiteral("FATTURA N. 12")));
    const qsizetype f121 = fatture.indexOf(QStringLiteral("FATTURA N. 121 ")),
                    f122 = fatture.indexOf(QStringLiteral("FATTURA N. 122 "));
    ASSERT_GE(f121, 0) << fatture.toStdString();
    ASSERT_GT(f122, f121);
    EXPECT_TRUE(fatture.mid(f121, f122 - f121).contains(QRegularExpression(QStringLiteral("VITE 6X40.*38,00"))));
    EXPECT_TRUE(fatture.mid(f121, f122 - f121).contains(QStringLiteral("46,36")));
    EXPECT_TRUE(fatture.mid(f122).contains(QStringLiteral("66,00")));
    // Not the administrative copy unless asked.
    EXPECT_FALSE(fatture.contains(QStringLiteral("Copia uso amministrativo")));

    // No to the second model: only the invoices, marked as the copy.
    a.servizi.prompts.answers = {1, 6, 7};
    Selezione_ristampa copia;
    copia.copia_uso = true;
    EXPECT_EQ(a.ristampa(copia), 2);
    ASSERT_EQ(a.stampe.testi.size(), 3);
    EXPECT_FALSE(a.stampe.testi[2].contains(QStringLiteral("NOTA DI CREDITO")));
    EXPECT_TRUE(a.stampe.testi[2].contains(QStringLiteral("FATTURA N. 121 ")));
    EXPECT_TRUE(a.stampe.testi[2].contains(QStringLiteral("FATTURA N. 122 ")));
    EXPECT_EQ(a.stampe.testi[2].count(QStringLiteral("Copia uso amministrativo")), 2);
    // Nothing went to the archive.
    EXPECT_TRUE(a.pdf_archivio().isEmpty()) << a.pdf_archivio().join(u' ').toStdString();
}

// A goods-discount line: its total with the description of the VAT code
// the warehouse settings name for it.
TEST(RistampaDocumenti, TheGoodsDiscountShowsItsVatCodesDescription)
{
    Ambiente_ristampa a;
    aggiungi(a.e.tab_iva, {{"CODICE", QStringLiteral("15E")}, {"DESCRIZION", QStringLiteral("ESCLUSO ART. 15")}});
    a.e.tab_iva.Unlock(0);
    modifica(a.e.tab_mag, 1, {{"SCO_MERCE", QStringLiteral("15E")}});
    a.e.tab_mag.Unlock(0);
    const Nuova_riga_fattura sm{
        .articolo = QStringLiteral("A1"), .um = QStringLiteral("SM"), .qta = 1, .prezzo = 5, .prezzo_dato = true};
    a.salva(a.e.fattura, "A2", 3, 20, QDate(2025, 3, 10), {sm});
    a.servizi.prompts.calls.clear();
    a.servizi.prompts.answers = {1};
    EXPECT_EQ(a.ristampa({}), 1) << a.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(a.stampe.testi.size(), 1);
    EXPECT_TRUE(a.stampe.testi[0].contains(QStringLiteral("Sconto Incondizionato Merce : € 5,00 ESCLUSO ART. 15")))
        << a.stampe.testi[0].toStdString();
}

// Two bank receipts of 33,00: each as its amount, "/" and its due date.
TEST(RistampaDocumenti, TheInstalmentsReadAmountSlashDueDate)
{
    Ambiente_ristampa a;
    const uint32_t r = a.salva(a.e.fattura, "A2", 3, 20);
    modifica(a.e.fatture, r, {{"PAGAMENTO", int(a.e.ricevute)}, {"ACCONTO", 0}});
    a.e.fatture.Unlock(0);
    a.servizi.prompts.calls.clear();
    EXPECT_EQ(a.ristampa({}), 1) << a.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(a.stampe.testi.size(), 1);
    const QString &t = a.stampe.testi[0];
    EXPECT_EQ(t.count(QRegularExpression(QStringLiteral("33,00/\\d\\d\\.\\d\\d\\.2025"))), 2) << t.toStdString();
    EXPECT_FALSE(t.contains(QRegularExpression(QStringLiteral("2025 € 33,00"))));
}

// A stored total that the lines do not give: told with both figures, the
// recomputed one printed, the stored record left as it is and unlocked.
TEST(RistampaDocumenti, ATotalOtherThanTheStoredOneIsToldAndTheRecomputedOnePrinted)
{
    Ambiente_ristampa a;
    const uint32_t r = a.salva(a.e.fattura, "A2", 3, 20);
    modifica(a.e.fatture, r, {{"TGEN", 66.01}});
    a.e.fatture.Unlock(0);
    a.servizi.prompts.calls.clear();
    Selezione_ristampa s;
    s.numero_iniziale = s.numero_finale = 121;
    s.causale = int(a.e.fattura);
    EXPECT_EQ(a.ristampa(s), 1);
    EXPECT_EQ(a.servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nDocumento n° 121 del 10.03.2025\n\nTotale Documento "
                                         "66,01\nTotale Documento ricalcolato in stampa 66,00\n\nIl totale del "
                                         "documento è incongruente.\n\nStampa Documento errata")});
    ASSERT_EQ(a.stampe.testi.size(), 1);
    EXPECT_TRUE(a.stampe.testi[0].contains(QStringLiteral("66,00")));
    EXPECT_FALSE(a.stampe.testi[0].contains(QStringLiteral("66,01")));
    EXPECT_DOUBLE_EQ(a.tgen(r), 66.01);
    EXPECT_TRUE(a.e.fatture.Rlock(r));
    a.e.fatture.Unlock(r);
    // The lines' total agrees: printed without a word, while another
    // workstation has the invoice open for a change; its lock stays.
    modifica(a.e.fatture, r, {{"TGEN", 66.00}});
    a.e.fatture.Unlock(0);
    Tabella altra_stazione(QStringLiteral("FATTURE"));
    apriTabella(altra_stazione, altra_stazione.Nome());
    ASSERT_TRUE(altra_stazione.Rlock(r));
    a.servizi.prompts.calls.clear();
    EXPECT_EQ(a.ristampa(s), 1);
    EXPECT_TRUE(a.servizi.prompts.texts().isEmpty()) << a.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(a.stampe.testi.size(), 2);
    EXPECT_TRUE(a.stampe.testi[1].contains(QStringLiteral("66,00")));
    EXPECT_TRUE(altra_stazione.Locked(r));
    EXPECT_FALSE(a.e.fatture.Rlock(r));
    altra_stazione.Unlock(r);
}

// A VAT code the summary no longer finds is told in the reprint's frame,
// and the document still prints.
TEST(RistampaDocumenti, AVatCodeNoLongerInTheTableIsToldAndThePrintGoesOn)
{
    Ambiente_ristampa a;
    a.salva(a.e.fattura, "A2", 3, 20);
    modifica(a.e.tab_iva, 2, {{"CODICE", QStringLiteral("10X")}});
    a.e.tab_iva.Unlock(0);
    a.servizi.prompts.calls.clear();
    Selezione_ristampa s;
    s.numero_iniziale = s.numero_finale = 121;
    EXPECT_EQ(a.ristampa(s), 1);
    const QStringList testi = a.servizi.prompts.texts();
    ASSERT_FALSE(testi.isEmpty());
    EXPECT_EQ(testi[0], QStringLiteral("ATTENZIONE !\n\nDocumento n° 121 del 10.03.2025\n\nCodice Iva 10 inesistente "
                                       "in TABELLA IVA\n\nStampa Documento errata"))
        << testi.join(u'|').toStdString();
    EXPECT_EQ(a.stampe.testi.size(), 1);
}

// The contribution stored on the invoice, not what its lines would give
// now (no contribution set up: none). A2 3 x 20.00 at 10 % = 66.00; a
// stored 5.00 on "22" adds 5.00 + 1.10: taxable 65.00, VAT 7.10, total
// 72.10, in agreement with a stored total of 72.10. Without its VAT code,
// or at 0, it does not count.
TEST(RistampaDocumenti, TheStoredEcoContributionIsReprintedAsStored)
{
    struct Caso
    {
        double teco;
        const char *codice, *totale, *imponibile, *iva;
        double tgen;
    } casi[] = {
        {5.00, "22", "72,10", "65,00", "7,10", 72.10},
        {5.00, "", "66,00", "60,00", "6,00", 66.00},
        {0.00, "22", "66,00", "60,00", "6,00", 66.00},
    };
    Ambiente_ristampa a;
    const uint32_t r = a.salva(a.e.fattura, "A2", 3, 20);
    ASSERT_DOUBLE_EQ(a.tgen(r), 66.00);
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.totale);
        SCOPED_TRACE(c.codice);
        modifica(a.e.fatture, r, {{"TECO", c.teco}, {"CODIVAECO", QString::fromLatin1(c.codice)}, {"TGEN", c.tgen}});
        a.e.fatture.Unlock(0);
        a.servizi.prompts.calls.clear();
        const qsizetype prima = a.stampe.testi.size();
        EXPECT_EQ(a.ristampa({}), 1);
        EXPECT_TRUE(a.servizi.prompts.texts().isEmpty()) << a.servizi.prompts.texts().join(u'|').toStdString();
        ASSERT_EQ(a.stampe.testi.size(), prima + 1);
        const QString &t = a.stampe.testi.last();
        for (const char *cifra : {c.totale, c.imponibile, c.iva})
            EXPECT_TRUE(t.contains(QString::fromLatin1(cifra))) << cifra << "\n" << t.toStdString();
        if (c.teco > 0 && *c.codice) {
            EXPECT_FALSE(t.contains(QStringLiteral("66,00"))) << t.toStdString();
        }
        // Nothing written back.
        EXPECT_DOUBLE_EQ(a.tgen(r), c.tgen);
        EXPECT_DOUBLE_EQ(a.e.fatture.GetDouble("TECO"), c.teco);
    }
}

// Each kind of refusal asks whether to abandon: No skips the document and
// the good one still prints; Yes at the first ends the run with nothing
// printed.
TEST(RistampaDocumenti, RefusedDocumentsAreAskedAndAYesPrintsNothing)
{
    Ambiente_ristampa a;
    struct Caso
    {
        const char *nome;
        Valori testata;
        bool senza_righe;
        QString righe; // the refusal's own lines
    };
    const QString causale = QStringLiteral("Causale : ") + QString::number(a.e.fattura);
    const QString con_desc = causale + QStringLiteral(" - FATTURA IMMEDIATA");
    const std::vector<Caso> casi = {
        {"unknown causal",
         {{"CODCAUSA", 999}},
         false,
         QStringLiteral("Causale : 999\nCausale inesistente in Tabella.")},
        {"causal without a model",
         {{"CODCAUSA", double(a.e.ddt)}},
         false,
         QStringLiteral("Causale : ") + QString::number(a.e.ddt) +
             QStringLiteral("\nCausale senza la specifica del modulo di stampa.")},
        {"unknown customer",
         {{"SSSS", 99}},
         false,
         con_desc + QStringLiteral("\nCliente 0001/0099\nCliente inesistente in Tabella.")},
        {"unknown payment terms",
         {{"PAGAMENTO", 99}},
         false,
         con_desc + QStringLiteral("\nTipo di Pagamento : 99\nPagamento inesistente in Tabella.")},
        {"no lines", {}, true, con_desc + QStringLiteral("\nDettagli documento inesistenti.")},
    };
    std::vector<uint32_t> record;
    for (size_t i = 0; i < casi.size(); ++i)
        record.push_back(a.salva(a.e.fattura, "A1", 1, 10));
    const uint32_t buona = a.salva(a.e.fattura, "A2", 1, 20);
    for (size_t i = 0; i < casi.size(); ++i) {
        a.e.fatture.Go(record[i]);
        const int numero = int(a.e.fatture.GetLong("NUMERO"));
        modifica(a.e.fatture, record[i], casi[i].testata);
        a.e.fatture.Unlock(0);
        if (casi[i].senza_righe) {
            a.e.fatmov.Refresh();
            for (uint32_t r = 1; r <= a.e.fatmov.RecCount(); ++r) {
                a.e.fatmov.Go(r);
                if (a.e.fatmov.GetLong("NUMERO") == numero && a.e.fatmov.Rlock(r)) {
                    a.e.fatmov.Delete();
                    a.e.fatmov.Commit();
                    a.e.fatmov.Unlock(r);
                }
            }
        }
    }
    a.servizi.prompts.calls.clear();
    a.servizi.prompts.answers.assign(casi.size(), 7);
    EXPECT_EQ(a.ristampa({}), 1);
    const QStringList testi = a.servizi.prompts.texts();
    ASSERT_EQ(testi.size(), int(casi.size())) << testi.join(u'|').toStdString();
    for (size_t i = 0; i < casi.size(); ++i) {
        SCOPED_TRACE(casi[i].nome);
        EXPECT_EQ(testi[int(i)], QStringLiteral("ATTENZIONE !\n\nDocumento n° %1 del 10.03.2025\n\n").arg(121 + i) +
                                     casi[i].righe +
                                     QStringLiteral("\n\nDocumento non considerato.\n\nAbbandonare la ristampa ?"));
        EXPECT_EQ(a.servizi.prompts.calls[int(i)].caption, QStringLiteral(" Ristampa "));
        EXPECT_EQ(a.servizi.prompts.calls[int(i)].flags & 0xFFF, 292); // Yes / No, No preset
    }
    ASSERT_EQ(a.stampe.testi.size(), 1);
    a.e.fatture.Go(buona);
    EXPECT_TRUE(a.stampe.testi[0].contains(QStringLiteral("FATTURA N. ") +
                                           QString::number(a.e.fatture.GetLong("NUMERO")) + QLatin1Char(' ')));

    // Yes at the first refusal: the good document is not printed either.
    a.servizi.prompts.calls.clear();
    a.servizi.prompts.answers = {6};
    EXPECT_EQ(a.ristampa({}), 0);
    EXPECT_EQ(a.servizi.prompts.texts().size(), 1);
    EXPECT_EQ(a.stampe.testi.size(), 1);
}

// Which documents a selection takes: the ranges, the causal, the customer
// only with both parts, the "sigla" in any case, a date range closed on
// one end; nothing found is told.
TEST(RistampaDocumenti, TheSelectionTakesWhatItsFieldsSay)
{
    Ambiente_ristampa a;
    const Tre_documenti t = salva_tre(a);
    modifica(a.e.fatture, t.f122, {{"SIGLA", QStringLiteral("AB")}});
    a.e.fatture.Unlock(0);
    struct Caso
    {
        const char *nome;
        Selezione_ristampa s;
        std::set<uint32_t> attesi;
    };
    Selezione_ristampa numeri, causale, cliente_a_meta, cliente_altro, sigla, fino_al, dal, rovescio;
    numeri.numero_iniziale = 100;
    numeri.numero_finale = 121;
    causale.causale = int(a.e.nota);
    cliente_a_meta.mmcc = 2; // without SSSS: no customer condition
    cliente_altro.mmcc = 1;
    cliente_altro.ssss = 8;
    sigla.sigla = QStringLiteral("ab");
    fino_al.data_finale = QDate(2025, 3, 11);
    dal.data_iniziale = QDate(2025, 3, 11);
    rovescio.numero_iniziale = 122;
    rovescio.numero_finale = 121;
    const std::vector<Caso> casi = {
        {"everything", {}, {t.f121, t.f122, t.nc4}},
        {"number range", numeri, {t.f121}},
        {"causal", causale, {t.nc4}},
        {"half a customer code", cliente_a_meta, {t.f121, t.f122, t.nc4}},
        {"another customer", cliente_altro, {}},
        {"sigla", sigla, {t.f122}},
        {"up to a date", fino_al, {t.f121, t.nc4}},
        {"from a date", dal, {t.f122}},
        {"first number above the last", rovescio, {}},
    };
    Documento_fattura d(QStringLiteral("_FATMRS"));
    ASSERT_TRUE(d.Apri());
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        a.servizi.prompts.calls.clear();
        std::vector<Gruppo_ristampa> gruppi;
        const Esito_selezione esito = Seleziona_documenti_ristampa(d, k.s, gruppi, nullptr);
        std::set<uint32_t> presi;
        for (const Gruppo_ristampa &g : gruppi)
            for (const Documento_ristampa &x : g.documenti)
                presi.insert(x.record);
        EXPECT_EQ(presi, k.attesi);
        if (k.attesi.empty()) {
            EXPECT_EQ(esito, Esito_selezione::Nessuno);
            EXPECT_EQ(a.servizi.prompts.texts(),
                      QStringList{QStringLiteral("ATTENZIONE !\n\nDocumenti inesistenti con le selezioni impostate.")});
        } else {
            EXPECT_EQ(esito, Esito_selezione::Documenti);
            EXPECT_TRUE(a.servizi.prompts.texts().isEmpty());
        }
    }
}

// An exempt invoice above the stamp threshold: A4 1 x 100.00 (E10) and
// the 2.00 stamp charged, 102.00. Reprinted as saved and once marked sent
// (its stamp line then read as stored): the same total, no warning.
TEST(RistampaDocumenti, AStampedInvoiceReprintsItsStoredTotalSentOrNot)
{
    Ambiente_ristampa a;
    const uint32_t r = a.salva(a.e.fattura, "A4", 1, 100);
    ASSERT_DOUBLE_EQ(a.tgen(r), 102.00);
    for (const char *inviata : {"0", "1"}) {
        SCOPED_TRACE(inviata);
        modifica(a.e.fatture, r, {{"INVIATA", QString::fromLatin1(inviata)}});
        a.e.fatture.Unlock(0);
        a.servizi.prompts.calls.clear();
        const qsizetype prima = a.stampe.testi.size();
        EXPECT_EQ(a.ristampa({}), 1);
        EXPECT_TRUE(a.servizi.prompts.texts().isEmpty()) << a.servizi.prompts.texts().join(u'|').toStdString();
        ASSERT_EQ(a.stampe.testi.size(), prima + 1);
        EXPECT_TRUE(a.stampe.testi.last().contains(QStringLiteral("102,00"))) << a.stampe.testi.last().toStdString();
        EXPECT_DOUBLE_EQ(a.tgen(r), 102.00);
    }
}

// Esc while the documents are checked, confirmed: nothing is printed, also
// for the documents already accepted.
TEST(RistampaDocumenti, EscWhileCheckingPrintsNothing)
{
    Ambiente_ristampa a;
    a.salva(a.e.fattura, "A1", 1, 10);
    a.salva(a.e.fattura, "A2", 1, 20);
    Avanzamento_prova avanzamento;
    avanzamento.abbandona_al_passo = 2;
    EXPECT_EQ(a.ristampa({}, &avanzamento), 0);
    EXPECT_TRUE(a.stampe.testi.isEmpty());
    EXPECT_EQ(avanzamento.operazioni,
              QStringList{QStringLiteral(" Ristampa |si|Si è sicuri di abbandonare l'operazione ?")});
    // Left alone, the same run prints both, as one job.
    avanzamento.abbandona_al_passo = 0;
    EXPECT_EQ(a.ristampa({}, &avanzamento), 2);
    EXPECT_EQ(a.stampe.testi.size(), 1);
}

// An invoice of a job-sheet causal prints its job sheet through
// PP_OFFICINA (here the plate); a sheet number that finds no sheet prints
// none.
TEST(RistampaDocumenti, AJobSheetInvoicePrintsItsSheet)
{
    Ambiente_ristampa a;
    const uint32_t r = a.salva(a.e.fattura, "A1", 4, 9.5);
    QTemporaryDir modelli;
    const QString rtm = QDir(modelli.path()).filePath(QStringLiteral("SCHEDA.rtm"));
    QFile f(rtm);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Fattura con scheda" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="portrait" left="10" top="10" right="10" bottom="10"/>
 <pipeline name="PP_STAMPA" fields="ARTICOLO"/>
 <pipeline name="PP_OFFICINA" fields="TARGA"/>
 <band kind="title" height="10">
  <label name="LB_SCHEDA" x="0" y="0" w="30" h="5">
   <text>Targa:</text>
  </label>
  <field name="DB_TARGA" x="30" y="0" w="60" h="5" pipeline="PP_OFFICINA" field="TARGA"/>
 </band>
 <band kind="detail" height="6">
  <field name="DB_CODICE" x="0" y="0" w="30" h="5" pipeline="PP_STAMPA" field="ARTICOLO"/>
 </band>
</report>
)");
    f.close();
    QFile ini(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("FATTURA.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(("[Modello]\r\nModulo=" + rtm + "\r\nDevice=0\r\nDialogo=1\r\n").toUtf8());
    ini.close();
    Tabella officina{QStringLiteral("OFFICINA")};
    apriTabella(officina, officina.Nome());
    aggiungi(officina, {{"NUMERO", 7},
                        {"DATA", QDate(2025, 3, 1)},
                        {"STATO", QStringLiteral("F")},
                        {"NUMDOC", 121},
                        {"DATADOC", QDate(2025, 3, 10)},
                        {"TARGA", QStringLiteral("AB123CD")}});
    officina.Unlock(0);
    modifica(a.e.causali, a.e.fattura, {{"OFFICINA", QStringLiteral("S")}});
    a.e.causali.Unlock(0);
    for (const int scheda : {7, 8}) {
        SCOPED_TRACE(scheda);
        modifica(a.e.fatture, r, {{"N_LAVOFFIC", scheda}});
        a.e.fatture.Unlock(0);
        Documento_fattura d;
        ASSERT_TRUE(d.Apri());
        ASSERT_TRUE(d.Carica_record(r));
        ASSERT_EQ(d.causale.tipo_scheda, QStringLiteral("S"));
        Stampa_fattura s;
        s.ristampa = true;
        const qsizetype prima = a.stampe.testi.size();
        Stampa_documento_fattura(d, d.Totale_documento(), r, s);
        ASSERT_EQ(a.stampe.testi.size(), prima + 1);
        const QString &testo = a.stampe.testi.last();
        EXPECT_TRUE(testo.contains(QStringLiteral("Targa:"))) << testo.toStdString();
        EXPECT_EQ(testo.contains(QStringLiteral("AB123CD")), scheda == 7) << testo.toStdString();
    }
}
