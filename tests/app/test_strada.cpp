// The main road of a shop, end to end on a new installation, through the
// forms opened from the main menu: a supplier, a customer with its
// recipient code and an article with two price lists; a load from the
// supplier; a customer order; a transport document picking part of the
// order (F5); an immediate invoice of the rest of the order (F5) saved and
// mailed with F11; a deferred invoice of the transport document; the
// invoices list; a credit note. Then a quote taken into an order with a
// down payment, delivered and invoiced; and a vehicle sale contract
// invoiced from its form, its frame leaving stock. After each step the stored figures
// a shop looks at, every amount worked out by hand (VAT 22 %).
#include "strada_fixture.h"

#include "platform/ui/form.h"

#include <QPointer>

#include "contracts/u_gescom.h"
#include "contracts/u_gescon.h"
#include "documents/banco/u_gesric.h"
#include "documents/comune/griglia_righe.h"
#include "documents/comune/pagina_email.h"
#include "documents/magazzino/u_gesmov.h"
#include "documents/ordini/pagina_ordini.h"
#include "documents/ordini/u_gesorc.h"
#include "documents/ordini/u_gespre.h"
#include "documents/vendite/gesfat_caricamenti.h"
#include "documents/vendite/gesfat_fonti.h"
#include "documents/vendite/u_gesddt.h"
#include "documents/vendite/u_gesfat.h"
#include "documents/vendite/u_gesfat_pagine.h"
#include "lib/documenti/cartelle_documenti.h"
#include "lib/documenti/giacenze.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/registrazioni/fattura_registrazione.h"
#include "lib/registrazioni/movimenti_magazzino.h"
#include "lists/lista_documenti.h"
#include "lists/u_listadocddt.h"
#include "lists/u_listadocfatture.h"
#include "lists/u_listadocordcli.h"
#include "lists/u_listadocprecli.h"
#include "masterdata/articoli_mezzi/u_gesart.h"
#include "masterdata/clienti_fornitori/u_gescli.h"
#include "masterdata/clienti_fornitori/u_gesfor.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/page_control.h"
#include "support/oggi_prova.h"
#include "support/smtp_raccolta.h"

#include "../einvoice/fattura_xml_fixture.h"
#include "lib/archivi/sessione.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>

using namespace vorn;
using namespace vorn::test;

namespace {

const QDate kCarico(2025, 3, 3), kOrdine(2025, 3, 5), kDdt(2025, 3, 10), kFattura(2025, 3, 12), kDifferita(2025, 3, 31),
    kNota(2025, 4, 15);

// F5 on a document's lines opens the real customer orders list: the
// order's number typed in its column, Enter to seek, Enter to choose. The
// order chosen is the one whose header record is given.
void prendi_ordine(QWidget *griglia, uint32_t testata)
{
    int numero = 0;
    {
        Tabella ordcli;
        apriTabella(ordcli, QStringLiteral("ORDCLI"));
        ordcli.Go(testata);
        numero = ordcli.GetInteger("NUMERO");
    }
    Ganci_lib().liste_documenti[Lista_documenti::OrdiniClienti] = Mostra_lista_ordini_clienti;
    bool aperta = false;
    uint32_t su = 0;
    driveModal({[&](QWidget *) {
        auto *l = dynamic_cast<Lista_documenti_base *>(QApplication::activeModalWidget());
        ASSERT_NE(l, nullptr);
        aperta = true;
        ui::DataGrid *g = l->DBG_LIS;
        const int c = g->columnByName(QStringLiteral("DBG_LISNUMERO"));
        g->setCurrentIndex(g->model()->index(std::max(0, g->currentIndex().row()), c));
        focusOn(g);
        type(g, QString::number(numero));
        press(nullptr, Qt::Key_Return);
        su = g->model()->index(g->currentIndex().row(), 0).data(ui::RecNoRole).toUInt();
        press(nullptr, Qt::Key_Return);
    }});
    press(griglia, Qt::Key_F5);
    Ganci_lib().liste_documenti[Lista_documenti::OrdiniClienti] = {};
    EXPECT_TRUE(aperta);
    EXPECT_EQ(su, testata);
}

// " DDT" on a deferred invoice's lines opens the real list of transport
// documents: the document's number typed in its column, Enter to seek,
// Enter to choose. The document chosen is the one whose record is given.
void prendi_ddt(QAbstractButton *pulsante, uint32_t record)
{
    int numero = 0;
    {
        Tabella bolle;
        apriTabella(bolle, QStringLiteral("BOLLE"));
        bolle.Go(record);
        numero = bolle.GetInteger("NUMERO");
    }
    Ganci_lib().liste_documenti[Lista_documenti::Ddt] = Mostra_lista_ddt;
    bool aperta = false;
    uint32_t su = 0;
    driveModal({[&](QWidget *) {
        auto *l = dynamic_cast<Lista_documenti_base *>(QApplication::activeModalWidget());
        ASSERT_NE(l, nullptr);
        aperta = true;
        ui::DataGrid *g = l->DBG_LIS;
        const int c = g->columnByName(QStringLiteral("DBG_LISNUMERO"));
        g->setCurrentIndex(g->model()->index(std::max(0, g->currentIndex().row()), c));
        focusOn(g);
        type(g, QString::number(numero));
        press(nullptr, Qt::Key_Return);
        su = g->model()->index(g->currentIndex().row(), 0).data(ui::RecNoRole).toUInt();
        press(nullptr, Qt::Key_Return);
    }});
    pulsante->click();
    pump();
    Ganci_lib().liste_documenti[Lista_documenti::Ddt] = {};
    EXPECT_TRUE(aperta);
    EXPECT_EQ(su, record);
}

} // namespace

TEST_F(Strada, FromNewMastersToTheCreditNote)
{
    Raccolta_smtp server;
    ASSERT_GT(server.porta, 0);
    Sessione_corrente().Posta_smtp = Impostazioni_posta();
    Sessione_corrente().Posta_smtp.Server = QStringLiteral("127.0.0.1");
    Sessione_corrente().Posta_smtp.Porta = server.porta;
    Sessione_corrente().Posta_smtp.Email = QStringLiteral("vendite@bellini.it");
    Sessione_corrente().Posta_smtp.Nome = QStringLiteral("Ferramenta Bellini");
    const auto giacenza = [&] { return numero("ARTICOLI", 1, "GIACENZA"); };
    const auto deposito1 = [&] {
        Tabella d;
        apriTabella(d, QStringLiteral("DEPOSITI"));
        return Quantita_deposito(QStringLiteral("A"), QStringLiteral("CH13"), 1, d, true);
    };

    // 1. Masters. The supplier: 4001/1.
    nuovo_fornitore();
    ASSERT_EQ(unico("FORNITOR", "RAG_SOC", QStringLiteral("UTENSILERIA ROSSI SPA")), 1u);
    EXPECT_EQ(numero("FORNITOR", 1, "MMCC"), 4001);
    EXPECT_EQ(numero("FORNITOR", 1, "SSSS"), 1);

    // The customer: 1101/1, an Italian company with its recipient code,
    // bank receipts at 30 and 60 days, the second (trade) price list.
    nuovo_cliente();
    const uint32_t cliente = unico("CLIENTI", "RAG_SOC", QStringLiteral("EDILCASA SRL"));
    ASSERT_EQ(cliente, 1u);
    EXPECT_EQ(numero("CLIENTI", cliente, "MMCC"), 1101);
    EXPECT_EQ(numero("CLIENTI", cliente, "SSSS"), 1);
    EXPECT_EQ(testo("CLIENTI", cliente, "INDICEPA"), QStringLiteral("M5UXCR1"));
    EXPECT_EQ(numero("CLIENTI", cliente, "LISTINO"), 2);
    EXPECT_EQ(numero("CLIENTI", cliente, "COD_PAG"), ricevute);

    // The article: 13 mm combination spanner, 12,50 retail, 10,00 trade.
    nuovo_articolo();
    ASSERT_EQ(unico("ARTICOLI", "CODICE", QStringLiteral("CH13")), 1u);
    EXPECT_DOUBLE_EQ(numero("ARTICOLI", 1, "PREZZO_1"), 12.5);
    EXPECT_DOUBLE_EQ(numero("ARTICOLI", 1, "PREZZO_2"), 10);
    EXPECT_DOUBLE_EQ(giacenza(), 0);

    // 2. Two loads from the supplier into deposit 1: its delivery note 88
    // of 01.03.2025, 30 at 6,00 (180,00, VAT 39,60, total 219,60), and 91
    // of 04.03.2025, 20 at 6,50 (130,00, VAT 28,60, total 158,60).
    //   stock 50; average cost (180,00 + 130,00) / 50 = 6,20; last 6,50.
    carichi({{kCarico, QDate(2025, 3, 1), "88", "30", "6"}, {QDate(2025, 3, 4), QDate(2025, 3, 4), "91", "20", "6,5"}});
    EXPECT_DOUBLE_EQ(giacenza(), 50);
    EXPECT_DOUBLE_EQ(deposito1(), 50);
    EXPECT_DOUBLE_EQ(numero("ARTICOLI", 1, "PRO_CAR_VA"), 310);
    EXPECT_DOUBLE_EQ(numero("ARTICOLI", 1, "COS_MED_PO"), 6.2);
    EXPECT_DOUBLE_EQ(numero("ARTICOLI", 1, "COSTO_ULT"), 6.5);
    {
        // Handed over to accounting as the supplier's two invoices.
        const auto tf = record("TOTFAT", [](Tabella &t) { return t.GetTrimString("TIPO") == u"CF"; });
        ASSERT_EQ(tf.size(), 2u);
        const double atteso[][3] = {{88, 219.6, 39.6}, {91, 158.6, 28.6}};
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(numero("TOTFAT", tf[k], "NUMERO"), atteso[k][0]);
            EXPECT_EQ(numero("TOTFAT", tf[k], "MMCC_CLI"), 4001);
            EXPECT_DOUBLE_EQ(numero("TOTFAT", tf[k], "T_FATTURA"), atteso[k][1]);
            EXPECT_DOUBLE_EQ(numero("TOTFAT", tf[k], "T_IVA"), atteso[k][2]);
        }
    }

    // 3. The customer orders 20 spanners on 05.03.2025 at the trade price:
    //   20 x 10,00 = 200,00, VAT 44,00, total 244,00; 20 committed.
    {
        TFM_GESORC *f = apri("gesorc", FM_GESORC);
        ASSERT_NE(f, nullptr) << messaggi().toStdString();
        EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Ordine disponibile : 1"));
        f->ME_DATA->setDate(kOrdine);
        campo(f->AE_CODCAUSA, QString::number(ordine));
        campo(f->AE_MMCC, QStringLiteral("1101"));
        campo(f->AE_SSSS, QStringLiteral("1"));
        EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("EDILCASA SRL"));
        EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("RIBA 30/60"));
        press(f->AE_SCONTO1, Qt::Key_F9);
        ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
        const int r = nuovaRiga(f->DBG_ORD, "ARRIVATO");
        ASSERT_TRUE(cella(f->DBG_ORD, r, "ARTICOLO", QStringLiteral("CH13"))) << ultimo().toStdString();
        ASSERT_TRUE(cella(f->DBG_ORD, r, "QTAORD", QStringLiteral("20")));
        EXPECT_EQ(testoCella(f->DBG_ORD, r, "PREZZO"), QStringLiteral("10"));
        EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("200,00"));
        press(f->DBG_ORD, Qt::Key_F9);
        press(f->AE_SCONTO1, Qt::Key_F10);
        EXPECT_FALSE(f->Caricato) << messaggi().toStdString();
        f->Domanda_uscita_attiva = false;
        f->close();
        pump();
    }
    const auto ordini = documento("ORDCLI", 1, kOrdine);
    ASSERT_EQ(ordini.size(), 1u);
    const uint32_t testata_ordine = ordini[0];
    const auto righe_ordine = documento("ORDMOVC", 1, kOrdine);
    ASSERT_EQ(righe_ordine.size(), 1u);
    EXPECT_DOUBLE_EQ(numero("ORDCLI", testata_ordine, "TGEN"), 244);
    EXPECT_EQ(testo("ORDCLI", testata_ordine, "STATO"), QStringLiteral("I"));
    EXPECT_DOUBLE_EQ(numero("ORDMOVC", righe_ordine[0], "PREZZO"), 10);
    EXPECT_DOUBLE_EQ(numero("ARTICOLI", 1, "IMPEGNATO"), 20);
    EXPECT_DOUBLE_EQ(giacenza(), 50);

    // 4. The transport document of 10.03.2025 takes 12 of the 20 from the
    // order (F5): 12 x 10,00 = 120,00, VAT 26,40, total 146,40. Stock
    // 50 - 12 = 38 (deposit 1 too), 8 still committed, the order partly
    // delivered, the document issued and waiting for its invoice.
    {
        TFM_GESDDT *f = apri("gesddt", FM_GESDDT);
        ASSERT_NE(f, nullptr) << messaggi().toStdString();
        f->ME_DATA->setDate(kDdt);
        campo(f->AE_CODCAUSA, QString::number(ddt));
        campo(f->AE_MMCC, QStringLiteral("1101"));
        campo(f->AE_SSSS, QStringLiteral("1"));
        EXPECT_EQ(f->LB_D_RAGIONE->text(), QStringLiteral("EDILCASA SRL"));
        press(f->AE_SSSS, Qt::Key_F9);
        ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
        prendi_ordine(f->DBG_BOL, testata_ordine);
        ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_ORDINE) << ultimo().toStdString();
        EXPECT_EQ(f->Pagina_ordini_documento()->PN_ORDRES->text(), QStringLiteral("€ 200,00"));
        ASSERT_EQ(f->DBG_ORD->rowCount(), 2); // the order's heading and its line
        ASSERT_TRUE(cella(f->DBG_ORD, 1, "QTA", QStringLiteral("12"))) << ultimo().toStdString();
        press(f->DBG_ORD, Qt::Key_F9);
        ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
        EXPECT_EQ(f->LB_TMER->text().simplified(), QStringLiteral("Merce : 120,00"));
        press(f->DBG_BOL, Qt::Key_F9);
        press(f->ED_RIFEORD, Qt::Key_F10);
        EXPECT_FALSE(f->Caricato) << messaggi().toStdString();
        f->Domanda_uscita_attiva = false;
        f->close();
        pump();
    }
    const auto bolle = documento("BOLLE", 1, kDdt);
    ASSERT_EQ(bolle.size(), 1u) << messaggi().toStdString();
    EXPECT_DOUBLE_EQ(numero("BOLLE", bolle[0], "TGEN"), 146.4);
    EXPECT_EQ(testo("BOLLE", bolle[0], "STATO"), QStringLiteral("E"));
    EXPECT_DOUBLE_EQ(giacenza(), 38);
    EXPECT_DOUBLE_EQ(deposito1(), 38);
    EXPECT_DOUBLE_EQ(numero("ARTICOLI", 1, "IMPEGNATO"), 8);
    EXPECT_DOUBLE_EQ(numero("ORDMOVC", righe_ordine[0], "QTACONS"), 12);
    EXPECT_EQ(testo("ORDCLI", testata_ordine, "STATO"), QStringLiteral("P"));

    // 5a. The immediate invoice of 12.03.2025 takes the other 8 from the
    // order (F5) and leaves with the goods; F11 saves it and mails it:
    //   8 x 10,00 = 80,00, VAT 17,60, total 97,60;
    //   two bank receipts of 48,80 due 11.04.2025 and 11.05.2025.
    // Stock 38 - 8 = 30, nothing committed, the order delivered in full.
    {
        TFM_GESFAT *f = nuova_fattura(kFattura, fattura);
        ASSERT_NE(f, nullptr) << messaggi().toStdString();
        EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Documento disponibile : 1"));
        EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("EDILCASA SRL"));
        press(f->AE_SCONTO1, Qt::Key_F9);
        ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
        prendi_ordine(f->DBG_FAT, testata_ordine);
        ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->Caricamenti().dxTS_ORDINE) << ultimo().toStdString();
        Pagina_ordini *pagina = f->Caricamenti().Pagina();
        // The residue: 8 x 10,00.
        EXPECT_EQ(pagina->PN_ORDRES->text(), QStringLiteral("€ 80,00"));
        ASSERT_TRUE(cella(pagina->DBG_ORD, 1, "QTA", QStringLiteral("8"))) << ultimo().toStdString();
        press(pagina->DBG_ORD, Qt::Key_F9);
        ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
        EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("80,00"));
        press(f->DBG_FAT, Qt::Key_F9);
        Pagina_email &posta = f->File_documento().Email;
        EXPECT_EQ(posta.ED_EMAIL[0]->text(), QStringLiteral("amministrazione@edilcasa.it"));
        posta.CY_EMA_1->setChecked(true);
        servizi.prompts.calls.clear();
        servizi.prompts.answers = {6, 1}; // the mail confirmed, "Email inviata."
        press(f->AE_SCONTO1, Qt::Key_F11);
        pump();
        servizi.prompts.answers.clear();
        EXPECT_FALSE(f->Caricato) << messaggi().toStdString();
        chiudi(f);
    }
    const auto fatture1 = documento("FATTURE", 1, kFattura);
    ASSERT_EQ(fatture1.size(), 1u) << messaggi().toStdString();
    const uint32_t fattura1 = fatture1[0];
    EXPECT_DOUBLE_EQ(numero("FATTURE", fattura1, "TIMP"), 80);
    EXPECT_DOUBLE_EQ(numero("FATTURE", fattura1, "TGEN"), 97.6);
    EXPECT_DOUBLE_EQ(giacenza(), 30);
    EXPECT_DOUBLE_EQ(deposito1(), 30);
    EXPECT_DOUBLE_EQ(numero("ARTICOLI", 1, "IMPEGNATO"), 0);
    EXPECT_DOUBLE_EQ(numero("ORDMOVC", righe_ordine[0], "QTACONS"), 20);
    EXPECT_EQ(testo("ORDCLI", testata_ordine, "STATO"), QStringLiteral("E"));
    {
        const auto tf = record("TOTFAT", [](Tabella &t) { return t.GetTrimString("TIPO") == u"FC"; });
        ASSERT_EQ(tf.size(), 1u);
        for (auto [campo, atteso] : {std::pair{"NUMERO", 1.0},
                                     {"MMCC_CLI", 1101.0},
                                     {"SSSS_CLI", 1.0},
                                     {"T_FATTURA", 97.6},
                                     {"T_IVA", 17.6},
                                     {"T_IMP1", 80.0},
                                     {"SCA_IMPO1", 48.8},
                                     {"SCA_IMPO2", 48.8},
                                     {"SCA_IMPO3", 0.0}})
            EXPECT_DOUBLE_EQ(numero("TOTFAT", tf[0], campo), atteso) << campo;
        EXPECT_EQ(testo("TOTFAT", tf[0], "C_IVA1"), QStringLiteral("22"));
        const auto effetti = documento("EFFETTI", 1, kFattura);
        ASSERT_EQ(effetti.size(), 2u);
        const QDate scadenze[] = {QDate(2025, 4, 11), QDate(2025, 5, 11)};
        Tabella e;
        apriTabella(e, QStringLiteral("EFFETTI"));
        for (int k = 0; k < 2; ++k) {
            e.Go(effetti[k]);
            EXPECT_DOUBLE_EQ(e.GetDouble("T_RATA"), 48.8);
            EXPECT_EQ(e.GetDate("SCADENZA"), scadenze[k]);
        }
    }
    // The turnover of March, series 1: 80,00 net, 97,60 in total.
    const auto clstofat =
        record("CLSTOFAT", [](Tabella &t) { return t.GetLong("MMCC") == 1101 && t.GetLong("SSSS") == 1; });
    ASSERT_EQ(clstofat.size(), 1u);
    const uint32_t fatturato = clstofat[0];
    EXPECT_DOUBLE_EQ(numero("CLSTOFAT", fatturato, "MAR_1"), 80);
    EXPECT_DOUBLE_EQ(numero("CLSTOFAT", fatturato, "TOTGEN"), 97.6);

    // 6. The PDF copy holds the totals; the e-invoice validates offline
    // against the official schema; the mail took the PDF to the customer.
    const QString pdf =
        Cartella_documenti(kFattura, QStringLiteral("FATTURE"), true) + QStringLiteral("/25_000001_01_fattura.PDF");
    ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
    const QString t = Testo_pdf(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("FATTURA N. 1 DEL 12.03.2025"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("80,00\\s+17,60")))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("97,60")));
    EXPECT_TRUE(
        t.contains(QRegularExpression(QStringLiteral("Scadenze\\s+48,80/11\\.04\\.2025\\s+48,80/11\\.05\\.2025"))))
        << t.toStdString();
    const auto xml_di = [&](uint32_t rec, const QDate &data) {
        return Cartella_documenti_xml(data, true) + QStringLiteral("/IT01987654322_") +
               testo("FATTURE", rec, "FILE_PA").left(5) + QStringLiteral(".xml");
    };
    const QString xml1 = xml_di(fattura1, kFattura);
    ASSERT_TRUE(QFile::exists(xml1)) << xml1.toStdString();
    EXPECT_EQ(Errori_schema(xml1).toStdString(), "");
    EXPECT_EQ(Errori_aritmetica(xml1).toStdString(), "");
    EXPECT_EQ(Valori_xml(xml1, QStringLiteral("ImportoTotaleDocumento")), QStringList{QStringLiteral("97.60")});
    EXPECT_EQ(Valori_xml(xml1, QStringLiteral("CodiceDestinatario")), QStringList{QStringLiteral("M5UXCR1")});
    // The order the lines came from.
    EXPECT_EQ(Valori_xml(xml1, QStringLiteral("DatiOrdineAcquisto/IdDocumento")), QStringList{QStringLiteral("1")});
    ASSERT_EQ(server.ricevuti(), 1) << messaggi().toStdString();
    EXPECT_EQ(server.destinatari(1), QStringList{QStringLiteral("amministrazione@edilcasa.it")});
    EXPECT_TRUE(server.messaggio(1).contains("filename=\"25_000001_01_fattura.PDF\""));

    // 5b. The deferred invoice of 31.03.2025 for the transport document,
    // taken from it on the invoice form (" DDT", the real list of the
    // documents): the ".3" line naming the document, then the document's
    // lines, its 12 spanners. It moves no stock, the document already did.
    //   12 x 10,00 = 120,00, VAT 26,40, total 146,40; receipts of 73,20.
    {
        TFM_GESFAT *f = nuova_fattura(kDifferita, differita);
        ASSERT_NE(f, nullptr) << messaggi().toStdString();
        EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Documento disponibile : 2"));
        f->ED_RIFBOLLE->setText(QStringLiteral("1 DEL 10.03.2025"));
        press(f->AE_SCONTO1, Qt::Key_F9);
        ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
        ASSERT_TRUE(f->Caricamenti().TB_DDT->isVisible());
        prendi_ddt(f->Caricamenti().TB_DDT, bolle[0]);
        // The document's own reference to its order comes along.
        ASSERT_EQ(f->DBG_FAT->rowCount(), 3) << messaggi().toStdString();
        EXPECT_EQ(testoCella(f->DBG_FAT, 0, "ARTICOLO"), QStringLiteral(".3"));
        EXPECT_EQ(testoCella(f->DBG_FAT, 0, "DESC"), QStringLiteral("DDT N. 1 DEL 10.03.2025"));
        EXPECT_EQ(testoCella(f->DBG_FAT, 1, "DESC"), QStringLiteral("Ordine N. 1 del 05.03.2025"));
        EXPECT_EQ(testoCella(f->DBG_FAT, 2, "ARTICOLO"), QStringLiteral("CH13"));
        EXPECT_EQ(testoCella(f->DBG_FAT, 2, "IMPORTO"), QStringLiteral("120,00"));
        salva_fattura(f);
    }
    const auto fatture2 = documento("FATTURE", 2, kDifferita);
    ASSERT_EQ(fatture2.size(), 1u) << messaggi().toStdString();
    const uint32_t fattura2 = fatture2[0];
    EXPECT_EQ(testo("FATTURE", fattura2, "RIFBOLLE"), QStringLiteral("1 DEL 10.03.2025"));
    EXPECT_DOUBLE_EQ(numero("FATTURE", fattura2, "TGEN"), 146.4);
    EXPECT_DOUBLE_EQ(giacenza(), 30);
    EXPECT_DOUBLE_EQ(deposito1(), 30);
    {
        const auto tf = record("TOTFAT", [](Tabella &t) { return t.GetTrimString("TIPO") == u"RC"; });
        ASSERT_EQ(tf.size(), 1u);
        EXPECT_DOUBLE_EQ(numero("TOTFAT", tf[0], "T_FATTURA"), 146.4);
        EXPECT_DOUBLE_EQ(numero("TOTFAT", tf[0], "SCA_IMPO1"), 73.2);
        EXPECT_DOUBLE_EQ(numero("TOTFAT", tf[0], "SCA_IMPO2"), 73.2);
        // Due 30 and 60 days on: 30.04.2025 and 30.05.2025.
        const auto effetti = documento("EFFETTI", 2, kDifferita);
        ASSERT_EQ(effetti.size(), 2u);
        const QDate scadenze[] = {QDate(2025, 4, 30), QDate(2025, 5, 30)};
        Tabella e;
        apriTabella(e, QStringLiteral("EFFETTI"));
        for (int k = 0; k < 2; ++k) {
            e.Go(effetti[k]);
            EXPECT_DOUBLE_EQ(e.GetDouble("T_RATA"), 73.2);
            EXPECT_EQ(e.GetDate("SCADENZA"), scadenze[k]);
        }
    }
    // The transport document is invoiced: "F" with the invoice's number
    // and date; the invoice's goods line names it.
    EXPECT_EQ(testo("BOLLE", bolle[0], "STATO"), QStringLiteral("F"));
    EXPECT_EQ(numero("BOLLE", bolle[0], "NUMFAT"), 2);
    {
        Tabella b;
        apriTabella(b, QStringLiteral("BOLLE"));
        b.Go(bolle[0]);
        EXPECT_EQ(b.GetDate("DATAFAT"), kDifferita);
        const auto righe = record("FATMOV", [](Tabella &t) {
            return t.GetLong("NUMERO") == 2 && t.GetDate("DATA") == kDifferita &&
                   t.GetTrimString("ARTICOLO") == u"CH13";
        });
        ASSERT_EQ(righe.size(), 1u);
        EXPECT_EQ(numero("FATMOV", righe[0], "N_BOL"), 1);
        Tabella m;
        apriTabella(m, QStringLiteral("FATMOV"));
        m.Go(righe[0]);
        EXPECT_EQ(m.GetDate("D_BOL"), kDdt);
    }
    // March: 80,00 + 120,00 = 200,00 net, 97,60 + 146,40 = 244,00 in total.
    EXPECT_DOUBLE_EQ(numero("CLSTOFAT", fatturato, "MAR_1"), 200);
    EXPECT_DOUBLE_EQ(numero("CLSTOFAT", fatturato, "TOTGEN"), 244);
    const QString xml2 = xml_di(fattura2, kDifferita);
    ASSERT_TRUE(QFile::exists(xml2)) << xml2.toStdString();
    EXPECT_EQ(Errori_schema(xml2).toStdString(), "");
    EXPECT_EQ(Errori_aritmetica(xml2).toStdString(), "");
    EXPECT_EQ(Valori_xml(xml2, QStringLiteral("ImportoTotaleDocumento")), QStringList{QStringLiteral("146.40")});
    // The description line is in the file, and DatiDDT names the document
    // from the lines' number and date.
    EXPECT_TRUE(Valori_xml(xml2, QStringLiteral("Descrizione")).contains(QStringLiteral("DDT N. 1 DEL 10.03.2025")));
    EXPECT_EQ(Valori_xml(xml2, QStringLiteral("DatiDDT/NumeroDDT")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Valori_xml(xml2, QStringLiteral("DatiDDT/DataDDT")), QStringList{QStringLiteral("2025-03-10")});
    // The invoiced document opens read-only on its form: no save, no deletion.
    {
        TFM_GESDDT *f = apri("gesddt", FM_GESDDT);
        ASSERT_NE(f, nullptr) << messaggi().toStdString();
        ASSERT_TRUE(f->Carica_dati(bolle[0]));
        EXPECT_EQ(f->PN_D_STATO->text(), QStringLiteral("Fattura n° 2 del 31.03.2025"));
        EXPECT_FALSE(f->TB_CONF->isVisible());
        EXPECT_FALSE(f->TB_ELIMINA->isVisible());
        press(f->ED_RIFEORD, Qt::Key_F3);
        EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Documento Fatturato. Impossibile effettuare modifiche"));
        f->Domanda_uscita_attiva = false;
        f->close();
        pump();
    }
    EXPECT_EQ(testo("BOLLE", bolle[0], "STATO"), QStringLiteral("F"));
    EXPECT_DOUBLE_EQ(giacenza(), 30);

    // 7. The invoices list finds invoice 2 by its number, then the
    // customer's first invoice by the customer's code.
    {
        Ganci_lib().liste_documenti[Lista_documenti::Fatture] = Mostra_lista_fatture;
        Tabella fatture, clienti;
        apriTabella(fatture, QStringLiteral("FATTURE"));
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        fatture.SetOrder(1);
        fatture.GoTop();
        int per_numero = 0, per_cliente = 0;
        const auto colonna = [](const char *nome) {
            auto *l = dynamic_cast<Lista_documenti_base *>(QApplication::activeModalWidget());
            ui::DataGrid *g = l->DBG_LIS;
            const int c = g->columnByName(QString::fromLatin1(nome));
            g->setCurrentIndex(g->model()->index(std::max(0, g->currentIndex().row()), c));
            focusOn(g);
            return g;
        };
        driveModal({[&](QWidget *) {
            type(colonna("DBG_LISNUMERO"), QStringLiteral("2"));
            press(nullptr, Qt::Key_Return);
            per_numero = fatture.GetInteger("NUMERO");
            type(colonna("DBG_LISSSSS"), QStringLiteral("1"));
            press(nullptr, Qt::Key_Return);
            per_cliente = fatture.GetInteger("NUMERO");
            press(nullptr, Qt::Key_Return);
        }});
        const int scelto = Apri_lista_fatture(fatture, &clienti, nullptr, nullptr, nullptr, 1);
        Ganci_lib().liste_documenti[Lista_documenti::Fatture] = {};
        EXPECT_EQ(per_numero, 2);
        EXPECT_EQ(per_cliente, 1);
        EXPECT_EQ(scelto, int(fattura1));
    }

    // 8. The credit note of 15.04.2025 for 2 spanners of invoice 1 sent
    // back: 2 x 10,00 = 20,00, VAT 4,40, total 24,40. They go back into
    // deposit 1 (30 + 2 = 32); April's turnover falls by 20,00.
    {
        TFM_GESFAT *f = nuova_fattura(kNota, nota);
        ASSERT_NE(f, nullptr) << messaggi().toStdString();
        EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Documento disponibile : 1"));
        ASSERT_TRUE(f->AE_NUMRIFFAT->isEnabled());
        campo(f->AE_NUMRIFFAT, QStringLiteral("1"));
        press(f->AE_SCONTO1, Qt::Key_F9);
        ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
        riga_chiavi(f, "2");
        EXPECT_EQ(testoCella(f->DBG_FAT, 0, "IMPORTO"), QStringLiteral("20,00"));
        salva_fattura(f);
    }
    const auto note = documento("FATTURE", 1, kNota);
    ASSERT_EQ(note.size(), 1u) << messaggi().toStdString();
    EXPECT_DOUBLE_EQ(numero("FATTURE", note[0], "TGEN"), 24.4);
    EXPECT_EQ(numero("FATTURE", note[0], "NUMRIFFAT"), 1);
    EXPECT_DOUBLE_EQ(giacenza(), 32);
    EXPECT_DOUBLE_EQ(deposito1(), 32);
    {
        const auto tf = record("TOTFAT", [](Tabella &t) { return t.GetTrimString("TIPO") == u"NC"; });
        ASSERT_EQ(tf.size(), 1u);
        EXPECT_DOUBLE_EQ(numero("TOTFAT", tf[0], "T_FATTURA"), 24.4);
        EXPECT_TRUE(documento("EFFETTI", 1, kNota).empty());
    }
    EXPECT_DOUBLE_EQ(numero("CLSTOFAT", fatturato, "MAR_1"), 200);
    EXPECT_DOUBLE_EQ(numero("CLSTOFAT", fatturato, "APR_1"), -20);
    // 244,00 - 24,40.
    EXPECT_DOUBLE_EQ(numero("CLSTOFAT", fatturato, "TOTGEN"), 219.6);
    const QString xml3 = xml_di(note[0], kNota);
    ASSERT_TRUE(QFile::exists(xml3)) << xml3.toStdString();
    EXPECT_EQ(Errori_schema(xml3).toStdString(), "");
    EXPECT_EQ(Valori_xml(xml3, QStringLiteral("TipoDocumento")), QStringList{QStringLiteral("TD04")});
    EXPECT_EQ(Valori_xml(xml3, QStringLiteral("ImportoTotaleDocumento")), QStringList{QStringLiteral("24.40")});
}

// A quote of 04.03.2025 for 16 spanners at a price of its own, 9,50 (the
// trade list says 10,00), taken into the order of 05.03.2025 through the
// real quotes list; the customer pays 50,00 down on 07.03.2025, the date
// typed in the down-payment grid. An immediate invoice of 12.03.2025 takes
// the whole order (F5): the goods leave and are invoiced.
//   16 x 9,50 = 152,00, VAT 22 % 33,44, total 185,44;
//   two bank receipts of 92,72 due 11.04.2025 and 11.05.2025.
// Stock 30 - 16 = 14; 16 committed by the order, none after the invoice.
TEST_F(Strada, AQuoteBecomesAnOrderWithADownPaymentThenDeliveredAndInvoiced)
{
    const QDate kPreventivo(2025, 3, 4), kIncasso(2025, 3, 7);
    nuovo_fornitore();
    nuovo_cliente();
    nuovo_articolo();
    carichi({{kCarico, kCarico, "88", "30", "6"}});
    ASSERT_DOUBLE_EQ(numero("ARTICOLI", 1, "GIACENZA"), 30);

    // 1. The quote, saved with F10.
    {
        TFM_GESPRE *p = apri("GESPRE", FM_GESPRE);
        ASSERT_NE(p, nullptr) << messaggi().toStdString();
        EXPECT_EQ(p->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Preventivo disponibile : 1"));
        p->ME_DATA->setDate(kPreventivo);
        campo(p->AE_MMCC, QStringLiteral("1101"));
        campo(p->AE_SSSS, QStringLiteral("1"));
        EXPECT_EQ(p->ED_CLIENTE->text(), QStringLiteral("EDILCASA SRL"));
        press(p->AE_SCONTO1, Qt::Key_F9);
        ASSERT_TRUE(p->Nel_corpo()) << ultimo().toStdString();
        const int r = nuovaRiga(p->DBG_ORD, "QTA");
        ASSERT_TRUE(cella(p->DBG_ORD, r, "ARTICOLO", QStringLiteral("CH13"))) << ultimo().toStdString();
        ASSERT_TRUE(cella(p->DBG_ORD, r, "QTA", QStringLiteral("16")));
        // The price column drops trailing zeros, as the order's does.
        EXPECT_EQ(testoCella(p->DBG_ORD, r, "PREZZO"), QStringLiteral("10"));
        ASSERT_TRUE(cella(p->DBG_ORD, r, "PREZZO", QStringLiteral("9,5")));
        EXPECT_EQ(p->LB_D_VTOTALE->text(), QStringLiteral("152,00"));
        press(p->DBG_ORD, Qt::Key_F9);
        press(p->AE_SCONTO1, Qt::Key_F10);
        EXPECT_FALSE(p->Caricato) << messaggi().toStdString();
        p->Domanda_uscita_attiva = false;
        p->close();
        pump();
    }
    const auto preventivi = documento("PREVENTI", 1, kPreventivo);
    ASSERT_EQ(preventivi.size(), 1u) << messaggi().toStdString();
    const uint32_t preventivo = preventivi[0];
    EXPECT_DOUBLE_EQ(numero("PREVENTI", preventivo, "TGEN"), 185.44);
    EXPECT_EQ(testo("PREVENTI", preventivo, "STATO"), QStringLiteral("A"));
    ASSERT_EQ(documento("PREVEMOV", 1, kPreventivo).size(), 1u);
    // A quote commits nothing.
    EXPECT_DOUBLE_EQ(numero("ARTICOLI", 1, "IMPEGNATO"), 0);

    // 2. The order takes the quote (BTR_OFFERTA, Enter on the customer's
    // open quote), then the down payment on F7: note, date, amount.
    {
        TFM_GESORC *f = apri("gesorc", FM_GESORC);
        ASSERT_NE(f, nullptr) << messaggi().toStdString();
        EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Ordine disponibile : 1"));
        f->ME_DATA->setDate(kOrdine);
        campo(f->AE_CODCAUSA, QString::number(ordine));
        campo(f->AE_MMCC, QStringLiteral("1101"));
        campo(f->AE_SSSS, QStringLiteral("1"));
        auto *offerta = f->findChild<QAbstractButton *>(QStringLiteral("BTR_OFFERTA"));
        ASSERT_NE(offerta, nullptr);
        Ganci_lib().liste_documenti[Lista_documenti::PreventiviClienti] = Mostra_lista_preventivi_clienti;
        QString lista;
        uint32_t su = 0;
        driveModal({[&](QWidget *l) {
            lista = l->objectName();
            if (auto *d = dynamic_cast<Lista_documenti_base *>(l))
                su = d->DBG_LIS->model()->index(d->DBG_LIS->currentIndex().row(), 0).data(ui::RecNoRole).toUInt();
            press(QApplication::focusWidget(), Qt::Key_Return);
        }});
        offerta->click();
        pump();
        Ganci_lib().liste_documenti[Lista_documenti::PreventiviClienti] = {};
        EXPECT_EQ(lista, QStringLiteral("TFM_LISTADOCPRECLI"));
        EXPECT_EQ(su, preventivo);
        EXPECT_EQ(int(f->AE_OFFNUM->value()), 1);
        EXPECT_EQ(f->ME_OFFDAT->date(), kPreventivo);
        ASSERT_EQ(f->DBG_ORD->rowCount(), 2) << ultimo().toStdString();
        EXPECT_EQ(testoCella(f->DBG_ORD, 0, "DESC"), QStringLiteral("Rif. Ns. Offerta n. 1 del 04.03.2025"));
        EXPECT_EQ(testoCella(f->DBG_ORD, 1, "QTAORD"), QStringLiteral("16"));
        EXPECT_EQ(testoCella(f->DBG_ORD, 1, "PREZZO"), QStringLiteral("9,5"));
        EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("152,00"));

        press(f->AE_PAGAMENTO, Qt::Key_F7);
        pump();
        ASSERT_EQ(f->PC_DOCUMENTO->currentWidget(), f->dxTS_ACCONTI) << ultimo().toStdString();
        ui::WorkGrid *g = f->DBG_ACC;
        showActive(f);
        g->appendRow();
        g->goToRow(0, g->columnByName(QStringLiteral("DBG_ACCNOTE")));
        for (const char *valore : {"Caparra", "07.03.2025", "50"}) {
            g->setFocus();
            press(g, Qt::Key_Space);
            ASSERT_TRUE(g->editorOpen()) << valore;
            auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            ASSERT_NE(e, nullptr) << valore;
            e->clear();
            type(e, QString::fromLatin1(valore));
            press(e, Qt::Key_Return);
            pump(5);
        }
        EXPECT_EQ(f->LB_ACC_IMPORTO->text(), QStringLiteral("50,00")) << messaggi().toStdString();
        g->setFocus();
        press(g, Qt::Key_F9);
        pump();
        press(f->AE_SCONTO1, Qt::Key_F10);
        EXPECT_FALSE(f->Caricato) << messaggi().toStdString();
        f->Domanda_uscita_attiva = false;
        f->close();
        pump();
    }
    const auto ordini = documento("ORDCLI", 1, kOrdine);
    ASSERT_EQ(ordini.size(), 1u) << messaggi().toStdString();
    const uint32_t testata_ordine = ordini[0];
    EXPECT_DOUBLE_EQ(numero("ORDCLI", testata_ordine, "TGEN"), 185.44);
    EXPECT_DOUBLE_EQ(numero("ORDCLI", testata_ordine, "TACC"), 50);
    EXPECT_EQ(numero("ORDCLI", testata_ordine, "OFFNUM"), 1);
    const auto acconti = documento("ORDACCC", 1, kOrdine);
    ASSERT_EQ(acconti.size(), 1u);
    EXPECT_EQ(testo("ORDACCC", acconti[0], "NOTE"), QStringLiteral("Caparra"));
    EXPECT_DOUBLE_EQ(numero("ORDACCC", acconti[0], "IMPORTO"), 50);
    EXPECT_EQ(numero("ORDACCC", acconti[0], "MMCC"), 1101);
    EXPECT_EQ(numero("ORDACCC", acconti[0], "STATUS"), 0);
    {
        Tabella a;
        apriTabella(a, QStringLiteral("ORDACCC"));
        a.Go(acconti[0]);
        EXPECT_EQ(a.GetDate("DATAINC"), kIncasso);
    }
    // The quote is confirmed into order 1 of 05.03.2025.
    EXPECT_EQ(testo("PREVENTI", preventivo, "STATO"), QStringLiteral("C"));
    EXPECT_EQ(numero("PREVENTI", preventivo, "NUMORD"), 1);
    {
        Tabella p;
        apriTabella(p, QStringLiteral("PREVENTI"));
        p.Go(preventivo);
        EXPECT_EQ(p.GetDate("DATORD"), kOrdine);
    }
    EXPECT_DOUBLE_EQ(numero("ARTICOLI", 1, "IMPEGNATO"), 16);
    // The order's confirmation printed on its model, its PDF copy archived.
    const QString pdf = Cartella_documenti(kOrdine, QStringLiteral("ORDINI_CLIENTI"), true) +
                        QStringLiteral("/25_000001_ordine_cliente.pdf");
    ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
    const QString conferma = Testo_pdf(pdf);
    EXPECT_TRUE(conferma.contains(QStringLiteral("185,44"))) << conferma.toStdString();
    EXPECT_TRUE(conferma.contains(QStringLiteral("CHIAVE COMBINATA 13 MM"))) << conferma.toStdString();

    // 3. The immediate invoice takes the 16 from the order (F5).
    {
        TFM_GESFAT *f = nuova_fattura(kFattura, fattura);
        ASSERT_NE(f, nullptr) << messaggi().toStdString();
        press(f->AE_SCONTO1, Qt::Key_F9);
        ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
        prendi_ordine(f->DBG_FAT, testata_ordine);
        ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->Caricamenti().dxTS_ORDINE) << ultimo().toStdString();
        Pagina_ordini *pagina = f->Caricamenti().Pagina();
        EXPECT_EQ(pagina->PN_ORDRES->text(), QStringLiteral("€ 152,00"));
        int riga = -1;
        for (int r = 0; r < pagina->DBG_ORD->rowCount(); ++r)
            if (testoCella(pagina->DBG_ORD, r, "ARTICOLO") == u"CH13")
                riga = r;
        ASSERT_GE(riga, 0);
        ASSERT_TRUE(cella(pagina->DBG_ORD, riga, "QTA", QStringLiteral("16"))) << ultimo().toStdString();
        press(pagina->DBG_ORD, Qt::Key_F9);
        ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
        EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("152,00"));
        salva_fattura(f);
    }
    const auto fatture = documento("FATTURE", 1, kFattura);
    ASSERT_EQ(fatture.size(), 1u) << messaggi().toStdString();
    EXPECT_DOUBLE_EQ(numero("FATTURE", fatture[0], "TIMP"), 152);
    EXPECT_DOUBLE_EQ(numero("FATTURE", fatture[0], "TGEN"), 185.44);
    {
        const auto tf = record("TOTFAT", [](Tabella &t) { return t.GetTrimString("TIPO") == u"FC"; });
        ASSERT_EQ(tf.size(), 1u);
        for (auto [campo, atteso] : {std::pair{"T_FATTURA", 185.44},
                                     {"T_IVA", 33.44},
                                     {"T_IMP1", 152.0},
                                     {"SCA_IMPO1", 92.72},
                                     {"SCA_IMPO2", 92.72}})
            EXPECT_DOUBLE_EQ(numero("TOTFAT", tf[0], campo), atteso) << campo;
        const auto effetti = documento("EFFETTI", 1, kFattura);
        ASSERT_EQ(effetti.size(), 2u);
        const QDate scadenze[] = {QDate(2025, 4, 11), QDate(2025, 5, 11)};
        Tabella e;
        apriTabella(e, QStringLiteral("EFFETTI"));
        for (int k = 0; k < 2; ++k) {
            e.Go(effetti[k]);
            EXPECT_DOUBLE_EQ(e.GetDouble("T_RATA"), 92.72);
            EXPECT_EQ(e.GetDate("SCADENZA"), scadenze[k]);
        }
    }
    EXPECT_DOUBLE_EQ(numero("ARTICOLI", 1, "GIACENZA"), 14);
    EXPECT_DOUBLE_EQ(numero("ARTICOLI", 1, "IMPEGNATO"), 0);
    EXPECT_EQ(testo("ORDCLI", testata_ordine, "STATO"), QStringLiteral("E"));
    const auto righe = record("ORDMOVC", [](Tabella &t) { return t.GetTrimString("ARTICOLO") == u"CH13"; });
    ASSERT_EQ(righe.size(), 1u);
    EXPECT_DOUBLE_EQ(numero("ORDMOVC", righe[0], "QTACONS"), 16);
    // The down payment stays on the order, still to be posted.
    EXPECT_DOUBLE_EQ(numero("ORDACCC", acconti[0], "IMPORTO"), 50);
    EXPECT_EQ(numero("ORDACCC", acconti[0], "FATTURATO"), 0);
}

// A vehicle sold on a contract typed in " Gestione Contratti" from the
// menu and invoiced from it with " Fattura": the model lists 15.000,00
// with VAT, 15.000 / 1,22 = 12.295,08 without, VAT 22 % 2.704,92; paid in
// full by a down payment, so no question. The contract form saves the
// contract (number 1, the frame committed) and hands it to the invoice
// form, which takes the one causal that fits (the immediate invoice) and
// loads the contract; saved, the invoice marks the contract invoiced and
// takes the frame out of stock.
TEST_F(Strada, AVehicleContractInvoicedFromItsFormTakesTheFrameOutOfStock)
{
    const QDate kContratto(2025, 5, 6);
    const Oggi_prova oggi(kContratto);
    nuovo_cliente();
    uint32_t vendita = 0, telaio = 0, contanti = 0;
    {
        Tabella causali, tab_con, mezzi, mezzitel, condpag;
        for (auto [t, nome] : {std::pair{&causali, "CAUSAMAG"},
                               {&tab_con, "TAB_CON"},
                               {&mezzi, "MEZZI"},
                               {&mezzitel, "MEZZITEL"},
                               {&condpag, "CONDPAG"}})
            apriTabella(*t, QString::fromLatin1(nome));
        // A contract is paid in one sum: terms without instalments.
        contanti = aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("CONTANTI ALLA CONSEGNA")}});
        vendita = aggiungi(causali, {{"DESC", QStringLiteral("VENDITA MEZZI NUOVI")}, {"TIPO", QStringLiteral("Q")}});
        aggiungi(tab_con, {{"N_CONTRA", 0}, {"SIGLA", QStringLiteral("VN")}});
        aggiungi(mezzi, {{"CODICE", QStringLiteral("PANDA")},
                         {"DESC", QStringLiteral("Fiat Panda 1.2")},
                         {"UNITA_MISU", QStringLiteral("NR")},
                         {"IMMLIB", QStringLiteral("I")},
                         {"ALIQUOTA", QStringLiteral("22")},
                         {"PREZZOLOR", 15000.00}});
        // The shop now sells vehicles too: its immediate invoice is a
        // customer's causal that takes articles and vehicles alike.
        modifica(causali, fattura, {{"CLI_FOR", QStringLiteral("C")}, {"SELARTICO", QStringLiteral("E")}});
        telaio = aggiungi(mezzitel, {{"CODICE", QStringLiteral("PANDA")},
                                     {"TELAIO", QStringLiteral("ZFA1990000P111111")},
                                     {"DESC", QStringLiteral("Panda bianca")},
                                     {"GIACENZA", 1}});
        for (Tabella *t : {&causali, &tab_con, &mezzi, &mezzitel, &condpag})
            t->Close();
    }

    // No window of its own may come up on this road (a list, a question):
    // one that does is named and closed.
    QStringList finestre;
    QTimer guardia;
    guardia.setInterval(20);
    QObject::connect(&guardia, &QTimer::timeout, [&finestre] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            finestre << w->windowTitle();
            w->close();
        }
    });
    guardia.start();
    TFM_GESCON *c = apri("gescon", FM_GESCON);
    ASSERT_NE(c, nullptr) << messaggi().toStdString();
    const auto scrivi = [c](const char *nome, const QString &testo) {
        auto *e = c->findChild<QLineEdit *>(QString::fromLatin1(nome));
        ASSERT_NE(e, nullptr) << nome;
        enterField(e, testo);
    };
    scrivi("AE_CODCAUSA", QString::number(vendita));
    ASSERT_EQ(c->LB_D_CAUSALE->text(), QStringLiteral("VENDITA MEZZI NUOVI")) << messaggi().toStdString();
    c->ME_DATA->setDate(kContratto);
    scrivi("AE_MMCC", QStringLiteral("1101"));
    scrivi("AE_SSSS", QStringLiteral("1"));
    ASSERT_EQ(c->ED_CLIENTE->text(), QStringLiteral("EDILCASA SRL")) << messaggi().toStdString();
    scrivi("AE_PAGAMENTO", QString::number(contanti));
    scrivi("ED_MEZZO", QStringLiteral("PANDA"));
    scrivi("ED_TELAIO", QStringLiteral("ZFA1990000P111111"));
    ASSERT_EQ(c->ED_TELAIO->text(), QStringLiteral("ZFA1990000P111111")) << messaggi().toStdString();
    c->Totali_contratto();
    EXPECT_EQ(c->findChild<QLabel *>(QStringLiteral("LB_D_IMP_CHI"))->text(), QStringLiteral("12.295,08"));
    EXPECT_EQ(c->findChild<QLabel *>(QStringLiteral("LB_D_IMP_IVA"))->text(), QStringLiteral("2.704,92"));
    EXPECT_EQ(c->findChild<QLabel *>(QStringLiteral("LB_D_IMP_TOT"))->text(), QStringLiteral("15.000,00"));
    c->findChild<ui::DateEdit *>(QStringLiteral("ME_DATA_D1"))->setDate(kContratto);
    c->findChild<QLineEdit *>(QStringLiteral("AE_IMPO_D1"))->setText(QStringLiteral("15000,00"));
    c->findChild<QLineEdit *>(QStringLiteral("ED_NOTE_D1"))->setText(QStringLiteral("Bonifico"));
    c->TB_FATTURA->click();
    pump();
    const auto contratti = record("CONTRATT", [](Tabella &) { return true; });
    ASSERT_EQ(contratti.size(), 1u) << messaggi().toStdString();
    EXPECT_EQ(numero("CONTRATT", contratti[0], "NUMERO"), 1);
    EXPECT_DOUBLE_EQ(numero("CONTRATT", contratti[0], "TIMPSAL"), 0);
    EXPECT_DOUBLE_EQ(numero("MEZZITEL", telaio, "IMPECONTR"), 1);
    EXPECT_DOUBLE_EQ(numero("MEZZITEL", telaio, "GIACENZA"), 1);

    // The invoice form holds the contract under the one causal that fits.
    TFM_GESFAT *f = FM_GESFAT;
    ASSERT_NE(f, nullptr) << messaggi().toStdString();
    showActive(f);
    EXPECT_EQ(int(f->AE_CODCAUSA->value()), int(fattura)) << messaggi().toStdString();
    EXPECT_EQ(f->ME_DATA->date(), kContratto);
    EXPECT_EQ(int(f->Fonti().AE_NCONTRA->value()), 1);
    ASSERT_EQ(f->Fonti().Num_contratto, 1) << messaggi().toStdString();
    ASSERT_EQ(f->Fonti().Rec_contratto, contratti[0]);
    EXPECT_EQ(int(f->AE_MMCC->value()), 1101);
    press(f->AE_SCONTO1, Qt::Key_F9);
    salva_fattura(f);
    const auto fatture = documento("FATTURE", 1, kContratto);
    ASSERT_EQ(fatture.size(), 1u) << messaggi().toStdString();
    EXPECT_DOUBLE_EQ(numero("FATTURE", fatture[0], "TIMP"), 12295.08);
    EXPECT_DOUBLE_EQ(numero("FATTURE", fatture[0], "TIVA"), 2704.92);
    EXPECT_DOUBLE_EQ(numero("FATTURE", fatture[0], "TGEN"), 15000.00);
    const auto mezzo = record("FATMOV", [](Tabella &t) { return t.GetTrimString("TIPO") == u"M"; });
    ASSERT_EQ(mezzo.size(), 1u);
    EXPECT_EQ(testo("FATMOV", mezzo[0], "TELAIO"), QStringLiteral("ZFA1990000P111111"));
    EXPECT_EQ(testo("CONTRATT", contratti[0], "STATO"), QStringLiteral("F"));
    EXPECT_DOUBLE_EQ(numero("CONTRATT", contratti[0], "NUMFAT"), numero("FATTURE", fatture[0], "NUMERO"));
    // The frame has left: no stock, no commitment.
    EXPECT_DOUBLE_EQ(numero("MEZZITEL", telaio, "GIACENZA"), 0);
    EXPECT_DOUBLE_EQ(numero("MEZZITEL", telaio, "IMPECONTR"), 0);

    // The invoice deleted: the frame back in stock and held by its contract
    // again, the contract open.
    {
        Documento_fattura d;
        ASSERT_TRUE(d.Apri());
        ASSERT_TRUE(d.Carica_record(fatture[0]));
        Conferma_fattura k(d);
        ASSERT_TRUE(k.Elimina()) << messaggi().toStdString();
    }
    EXPECT_TRUE(documento("FATTURE", 1, kContratto).empty());
    EXPECT_EQ(testo("CONTRATT", contratti[0], "STATO"), QString());
    EXPECT_DOUBLE_EQ(numero("MEZZITEL", telaio, "GIACENZA"), 1);
    EXPECT_DOUBLE_EQ(numero("MEZZITEL", telaio, "IMPECONTR"), 1);
    EXPECT_TRUE(finestre.isEmpty()) << finestre.join(u'|').toStdString();
    guardia.stop();
    if (FM_GESCON) {
        FM_GESCON->close();
        pump();
    }
}

// The contract, loan and receipt forms left open when the main menu goes:
// they go with it, their tables closed before their own state is freed,
// and the count of open forms is back where it was.
TEST_F(Strada, DocumentFormsOpenWhenTheMenuIsDestroyed)
{
    const int aperte = ui::formsOpen();
    const std::vector<QPointer<QWidget>> forme{apri("gescon", FM_GESCON), apri("GESCOM", FM_GESCOM),
                                               apri("gesric", FM_GESRIC)};
    for (const auto &f : forme)
        ASSERT_FALSE(f.isNull()) << messaggi().toStdString();
    EXPECT_EQ(ui::formsOpen(), aperte + 3);
    menu.reset();
    for (const auto &f : forme)
        EXPECT_TRUE(f.isNull());
    EXPECT_EQ(FM_GESCON, nullptr);
    EXPECT_EQ(FM_GESCOM, nullptr);
    EXPECT_EQ(FM_GESRIC, nullptr);
    EXPECT_EQ(ui::formsOpen(), aperte);
}

// A document asks for a customer while the customer window is already open:
// refused while a customer is shown for change, otherwise the user is warned
// and the window shows the customer asked for; either way the request is gone.
TEST_F(Strada, ACustomerRequestWhileTheCustomerFormIsOpen)
{
    nuovo_cliente();
    TFM_GESCLI *f = apri("gescli", FM_GESCLI);
    ASSERT_NE(f, nullptr) << messaggi().toStdString();
    auto *ragione = child<QLineEdit>(f, "ED_RAG_SOC");
    ASSERT_NE(ragione, nullptr);
    f->Carica_scheda(1);
    ASSERT_EQ(ragione->text().trimmed(), QStringLiteral("EDILCASA SRL"));
    ASSERT_TRUE(f->In_modifica());

    Richieste_menu &r = menu->Richieste;
    r.Rec_clifor = 1;
    servizi.prompts.calls.clear();
    menu->Clic_voce(QStringLiteral("gescli"));
    pump();
    EXPECT_EQ(servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nLa Gestione Clienti è già aperta\nin modifica di un'altro "
                                         "codice.\n\nImpossibile eseguire l'operazione richiesta.")});
    EXPECT_EQ(r.Rec_clifor, 0);
    EXPECT_EQ(FM_GESCLI, f);
    EXPECT_TRUE(f->In_modifica());

    f->Azzera_scheda_cliente(false);
    ASSERT_FALSE(f->In_modifica());
    r.Rec_clifor = 1;
    servizi.prompts.calls.clear();
    menu->Clic_voce(QStringLiteral("gescli"));
    pump();
    EXPECT_EQ(servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nLa Gestione Clienti è già aperta.\n\nInserimento di un nuovo "
                                         "codice o modifiche su\nuno esistente non verranno riportate "
                                         "automaticamente\nnel documento.")});
    EXPECT_EQ(r.Rec_clifor, 0);
    EXPECT_EQ(FM_GESCLI, f);
    EXPECT_EQ(ragione->text().trimmed(), QStringLiteral("EDILCASA SRL"));
    EXPECT_EQ(f->Rec_da_caricare, 1);
    EXPECT_FALSE(f->isModal());

    // The next plain click just shows the window.
    servizi.prompts.calls.clear();
    menu->Clic_voce(QStringLiteral("gescli"));
    pump();
    EXPECT_TRUE(servizi.prompts.texts().isEmpty());
    EXPECT_EQ(FM_GESCLI, f);
}
