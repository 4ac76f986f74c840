// A deferred invoice entered on the invoice form takes its lines from the
// customer's transport documents (" DDT"): each goods line keeps the
// document's number and date, the save marks the documents invoiced in its
// own bracket after reading them again under their locks, the e-invoice
// names them, and the deletion gives them back. One with no line taken from
// a document is refused at F10.
//
// By hand (VAT 22 %, the customer's trade list at 10,00 a spanner):
//   DDT 1 of 10.03.2025: 12 x 10,00 = 120,00
//   DDT 2 of 14.03.2025:  5 x 10,00 =  50,00
//   invoice 1 of 31.03.2025: 170,00, VAT 37,40, total 207,40.

#include "strada_fixture.h"

#include "documents/vendite/gesfat_caricamenti.h"
#include "documents/vendite/u_gesfat.h"
#include "lib/documenti/cartelle_documenti.h"
#include "lib/ganci.h"
#include "lib/liste/liste_documenti.h"
#include "lib/registrazioni/base/fattura_ddt.h"
#include "lib/registrazioni/fattura_registrazione.h"
#include "lib/vendite/ddt_documento.h"

#include "../einvoice/fattura_xml_fixture.h"

#include <QApplication>

#include <deque>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

const QDate kDdt1(2025, 3, 10), kDdt2(2025, 3, 14), kDifferita(2025, 3, 31);

class GesfatDdt : public Strada
{
protected:
    uint32_t ddt1 = 0, ddt2 = 0;

    void SetUp() override
    {
        Strada::SetUp();
        nuovo_fornitore();
        nuovo_cliente();
        nuovo_articolo();
        carichi({{QDate(2025, 3, 3), QDate(2025, 3, 3), "88", "30", "6"}});
        ddt1 = nuovo_ddt(kDdt1, 12);
        ddt2 = nuovo_ddt(kDdt2, 5);
        ASSERT_GT(ddt1, 0u) << messaggi().toStdString();
        ASSERT_GT(ddt2, 0u) << messaggi().toStdString();
    }
    void TearDown() override
    {
        Ganci_lib().liste_documenti[Lista_documenti::Ddt] = {};
        Strada::TearDown();
    }

    // A transport document of qta spanners at 10,00 for 1101/1, saved by
    // the document's own routine; its BOLLE record.
    uint32_t nuovo_ddt(const QDate &data, double qta)
    {
        Documento_trasporto d;
        if (!d.Apri())
            return 0;
        d.Nuovo();
        if (!d.Applica_causale(int(ddt)))
            return 0;
        Testata_ddt &t = d.testata;
        t.data = data;
        t.mmcc = 1101;
        t.ssss = 1;
        t.pagamento = int(ricevute);
        t.depuscita = 1;
        Nuova_riga_ddt r;
        r.articolo = QStringLiteral("CH13");
        r.qta = qta;
        r.prezzo = 10;
        r.prezzo_dato = true;
        if (!d.Aggiungi_riga(r) || !d.Salva())
            return 0;
        const auto v = documento("BOLLE", d.testata.numero, data);
        return v.size() == 1 ? v[0] : 0;
    }
    // The documents list answers with these records, one per opening.
    void lista_ddt(std::deque<uint32_t> scelti)
    {
        auto coda = std::make_shared<std::deque<uint32_t>>(std::move(scelti));
        Ganci_lib().liste_documenti[Lista_documenti::Ddt] = [coda](Parametri_lista_documenti &p) {
            if (coda->empty())
                return 0;
            const uint32_t r = coda->front();
            coda->pop_front();
            p.testate->Go(r);
            return int(r);
        };
    }
    // A new deferred invoice of 31.03.2025 for 1101/1, on its lines.
    TFM_GESFAT *nuova_differita()
    {
        TFM_GESFAT *f = nuova_fattura(kDifferita, differita);
        if (!f)
            return nullptr;
        press(f->AE_SCONTO1, Qt::Key_F9);
        return f->Nel_corpo() ? f : nullptr;
    }
    struct Stato_ddt
    {
        QString stato;
        int numfat;
        QDate datafat;
        bool operator==(const Stato_ddt &) const = default;
    };
    Stato_ddt stato_ddt(uint32_t r)
    {
        Tabella b;
        apriTabella(b, QStringLiteral("BOLLE"));
        b.Go(r);
        return {b.GetTrimString("STATO"), int(b.GetLong("NUMFAT")), b.GetDate("DATAFAT")};
    }
    // The invoice's lines: code, quantity, N_BOL, D_BOL.
    QStringList righe_fattura(int numero)
    {
        QStringList v;
        Tabella m;
        apriTabella(m, QStringLiteral("FATMOV"));
        for (uint32_t r = 1; r <= m.RecCount(); ++r) {
            m.Go(r);
            if (m.IsDeleted() || m.GetLong("NUMERO") != numero || m.GetDate("DATA") != kDifferita)
                continue;
            v << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(m.GetTrimString("ARTICOLO"), m.GetTrimString("DESC"))
                     .arg(m.GetDouble("QTA"))
                     .arg(m.GetLong("N_BOL"))
                     .arg(m.GetDate("D_BOL").toString(QStringLiteral("dd.MM.yyyy")));
        }
        return v;
    }
    int contatore()
    {
        Tabella t;
        apriTabella(t, QStringLiteral("TAB_AUV"));
        t.Go(1);
        return int(t.GetLong("AU_NUM1"));
    }
};

const QString kLibero = QStringLiteral("E");

} // namespace

// Two documents taken, one of them twice (refused), saved: the lines name
// their documents, both documents are invoiced with the invoice's number
// and date, the e-invoice has one DatiDDT each. Changed on the form the
// invoice keeps its lines' references; deleted, it gives the documents back.
TEST_F(GesfatDdt, ADeferredInvoiceTakesTwoDocumentsMarksThemAndGivesThemBackAtItsDeletion)
{
    TFM_GESFAT *f = nuova_differita();
    ASSERT_NE(f, nullptr) << messaggi().toStdString();
    ui::ToolButton *b = f->Caricamenti().TB_DDT;
    ASSERT_TRUE(b->isVisible());
    lista_ddt({ddt1, ddt2, ddt1});
    b->click();
    b->click();
    ASSERT_EQ(f->DBG_FAT->rowCount(), 4) << messaggi().toStdString();
    b->click();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nIl DDT n° 1 del 10.03.2025 è già stato prelevato nel "
                                       "Documento."));
    ASSERT_EQ(f->DBG_FAT->rowCount(), 4);
    EXPECT_EQ(testoCella(f->DBG_FAT, 0, "DESC"), QStringLiteral("DDT N. 1 DEL 10.03.2025"));
    EXPECT_EQ(testoCella(f->DBG_FAT, 1, "IMPORTO"), QStringLiteral("120,00"));
    EXPECT_EQ(testoCella(f->DBG_FAT, 2, "DESC"), QStringLiteral("DDT N. 2 DEL 14.03.2025"));
    EXPECT_EQ(testoCella(f->DBG_FAT, 3, "IMPORTO"), QStringLiteral("50,00"));
    salva_fattura(f);

    const auto fatture = documento("FATTURE", 1, kDifferita);
    ASSERT_EQ(fatture.size(), 1u) << messaggi().toStdString();
    EXPECT_DOUBLE_EQ(numero("FATTURE", fatture[0], "TIMP"), 170);
    EXPECT_DOUBLE_EQ(numero("FATTURE", fatture[0], "TGEN"), 207.4);
    const QStringList attese{QStringLiteral(".3 DDT N. 1 DEL 10.03.2025 0 0 "),
                             QStringLiteral("CH13 CHIAVE COMBINATA 13 MM 12 1 10.03.2025"),
                             QStringLiteral(".3 DDT N. 2 DEL 14.03.2025 0 0 "),
                             QStringLiteral("CH13 CHIAVE COMBINATA 13 MM 5 2 14.03.2025")};
    EXPECT_EQ(righe_fattura(1), attese);
    const Stato_ddt fatturato{QStringLiteral("F"), 1, kDifferita};
    EXPECT_EQ(stato_ddt(ddt1), fatturato);
    EXPECT_EQ(stato_ddt(ddt2), fatturato);
    // Taking no stock again: 30 - 12 - 5.
    EXPECT_DOUBLE_EQ(numero("ARTICOLI", 1, "GIACENZA"), 13);
    const QString xml = Cartella_documenti_xml(kDifferita, true) + QStringLiteral("/IT01987654322_") +
                        testo("FATTURE", fatture[0], "FILE_PA").left(5) + QStringLiteral(".xml");
    ASSERT_TRUE(QFile::exists(xml)) << xml.toStdString();
    EXPECT_EQ(Errori_schema(xml).toStdString(), "");
    EXPECT_EQ(Valori_xml(xml, QStringLiteral("TipoDocumento")), QStringList{QStringLiteral("TD24")});
    EXPECT_EQ(Valori_xml(xml, QStringLiteral("DatiDDT/NumeroDDT")), (QStringList{"1", "2"}));
    EXPECT_EQ(Valori_xml(xml, QStringLiteral("DatiDDT/DataDDT")), (QStringList{"2025-03-10", "2025-03-14"}));

    // Changed: a note on the header; the lines keep their documents.
    f = apri("gesfat", FM_GESFAT);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->Carica_dati(fatture[0])) << messaggi().toStdString();
    EXPECT_FALSE(f->Caricamenti().TB_DDT->isVisible());
    f->ED_RIFBOLLE->setText(QStringLiteral("1 E 2"));
    press(f->AE_SCONTO1, Qt::Key_F10);
    pump();
    EXPECT_FALSE(f->Caricato) << messaggi().toStdString();
    EXPECT_EQ(testo("FATTURE", fatture[0], "RIFBOLLE"), QStringLiteral("1 E 2"));
    EXPECT_EQ(righe_fattura(1), attese);
    EXPECT_EQ(stato_ddt(ddt1), fatturato);
    EXPECT_EQ(stato_ddt(ddt2), fatturato);

    // Deleted: both documents to invoice again.
    ASSERT_TRUE(f->Carica_dati(fatture[0]));
    servizi.prompts.answers.push_back(6);
    press(f->AE_SCONTO1, Qt::Key_F3);
    pump();
    EXPECT_TRUE(documento("FATTURE", 1, kDifferita).empty()) << messaggi().toStdString();
    const Stato_ddt libero{kLibero, 0, QDate()};
    EXPECT_EQ(stato_ddt(ddt1), libero);
    EXPECT_EQ(stato_ddt(ddt2), libero);
    EXPECT_TRUE(righe_fattura(1).isEmpty());
    EXPECT_DOUBLE_EQ(numero("ARTICOLI", 1, "GIACENZA"), 13);
    chiudi(f);
}

// A deferred invoice whose goods lines were typed (even under a typed
// reference line) names no document: F10 refuses it and writes nothing.
TEST_F(GesfatDdt, ADeferredInvoiceWithNoLineTakenFromADocumentIsRefusedAtF10)
{
    TFM_GESFAT *f = nuova_differita();
    ASSERT_NE(f, nullptr) << messaggi().toStdString();
    const int r = nuovaRiga(f->DBG_FAT, "NLOTTO");
    ASSERT_TRUE(cella(f->DBG_FAT, r, "ARTICOLO", QStringLiteral(".3")));
    ASSERT_TRUE(cella(f->DBG_FAT, r, "DESC", QStringLiteral("DDT N. 1 DEL 10.03.2025")));
    riga_chiavi(f, "12");
    ASSERT_EQ(f->DBG_FAT->rowCount(), 2) << ultimo().toStdString();
    press(f->DBG_FAT, Qt::Key_F9);
    press(f->AE_SCONTO1, Qt::Key_F10);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nNella Fattura Differita non ci sono righe prelevate da DDT.\n\n"
                                       "Prelevare i DDT da fatturare (pulsante \" DDT\")."));
    EXPECT_EQ(f->DBG_FAT->rowCount(), 2);
    EXPECT_TRUE(documento("FATTURE", 1, kDifferita).empty());
    EXPECT_EQ(contatore(), 0);
    EXPECT_EQ(stato_ddt(ddt1), (Stato_ddt{kLibero, 0, QDate()}));
    chiudi(f);
}

// A document invoiced on another workstation after this form took it is
// refused by the save under its lock: the other invoice stands, this one
// is not written and its lines stay on screen.
TEST_F(GesfatDdt, ADocumentInvoicedElsewhereAfterItWasTakenRefusesTheSave)
{
    TFM_GESFAT *f = nuova_differita();
    ASSERT_NE(f, nullptr) << messaggi().toStdString();
    lista_ddt({ddt1});
    f->Caricamenti().TB_DDT->click();
    ASSERT_EQ(f->DBG_FAT->rowCount(), 2) << messaggi().toStdString();

    const pid_t figlio = ::fork();
    if (figlio == 0) {
        // The parent's windows are not painted here: the paint engine's
        // threads did not come through the fork.
        for (QWidget *w : QApplication::topLevelWidgets())
            w->setUpdatesEnabled(false);
        int esito = 3;
        try {
            Documento_fattura d(QStringLiteral("_FATALT"));
            Tabella bolle{QStringLiteral("BOLLE")}, bolmov{QStringLiteral("BOLMOV")};
            apriTabella(bolle, bolle.Nome());
            apriTabella(bolmov, bolmov.Nome());
            if (d.Apri()) {
                d.Nuovo();
                d.testata.data = kDifferita;
                if (d.RicercaTabella(2025) && d.Applica_causale(int(differita), false) && d.Applica_cliente(1101, 1)) {
                    d.testata.causale = int(differita);
                    d.testata.pagamento = int(ricevute);
                    d.testata.deposito = 1;
                    Conferma_fattura c(d);
                    esito = Preleva_ddt_fattura(d, bolle, bolmov, ddt1) && c.Salva() ? 0 : 1;
                }
            }
        } catch (...) {
            esito = 2;
        }
        ::_exit(esito);
    }
    int st = 0;
    ::waitpid(figlio, &st, 0);
    ASSERT_TRUE(WIFEXITED(st));
    ASSERT_EQ(WEXITSTATUS(st), 0);
    const Stato_ddt altrove{QStringLiteral("F"), 1, kDifferita};
    ASSERT_EQ(stato_ddt(ddt1), altrove);

    press(f->DBG_FAT, Qt::Key_F9);
    press(f->AE_SCONTO1, Qt::Key_F10);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nIl DDT n° 1 del 10.03.2025 è stato fatturato, variato o "
                                       "eliminato da altro utente.\n\nFattura non generata."));
    EXPECT_EQ(f->DBG_FAT->rowCount(), 2);
    EXPECT_EQ(documento("FATTURE", 1, kDifferita).size(), 1u);
    EXPECT_TRUE(documento("FATTURE", 2, kDifferita).empty());
    EXPECT_EQ(stato_ddt(ddt1), altrove);
    EXPECT_EQ(righe_fattura(1).size(), 2);
    EXPECT_TRUE(righe_fattura(2).isEmpty());
    chiudi(f);
}
