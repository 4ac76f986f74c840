#pragma once
// A new installation of a hardware shop, FERRAMENTA BELLINI SRL, opened
// from the main menu: only the settings a shop fills in once at set-up
// (company and e-invoice data, account masters, countries, warehouse
// settings, VAT 22 %, payment terms and the documents area written as set
// up; the print models of the order and the invoice, the causals of a load,
// an order, a transport document, an immediate and a deferred invoice and a
// credit note, and the year's counters saved on their own forms).
// Customers, suppliers, articles and every document are made by the test
// through the forms. Helpers type into fields and grid cells as the user does and
// read the stored figures back.

#include "gesfat_menu_fixture.h"

#include "app/u_gesmod.h"
#include "app/u_menu.h"
#include "documents/magazzino/u_gesmov.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/regole_tabelle.h"
#include "lib/registrazioni/movimenti_magazzino.h"
#include "masterdata/articoli_mezzi/u_gesart.h"
#include "masterdata/clienti_fornitori/u_gescli.h"
#include "masterdata/clienti_fornitori/u_gesfor.h"
#include "masterdata/regole/u_gescau.h"
#include "masterdata/regole/u_segestge.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_keys.h"
#include "platform/ui/work_grid.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/tabelle_prova.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>

#include <cstring>
#include <functional>
#include <tuple>

namespace vorn::test {

class Strada : public MenuGesfat
{
protected:
    // Causal codes (their record numbers) and payment terms.
    uint32_t carico = 0, ordine = 0, ddt = 0, fattura = 0, differita = 0, nota = 0;
    uint32_t rimessa = 0, ricevute = 0;
    std::unique_ptr<TFM_MENU> menu;
    report::Report::DeviceHook stampa;
    int stampe = 0;

    void SetUp() override
    {
        MenuGesfat::SetUp();
        menu = std::make_unique<TFM_MENU>();
        menu->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
        Impostazioni_negozio();
        stampa = report::Report::setDeviceHook([this](report::Report &, const report::PageList &, const QString &) {
            ++stampe;
            return true;
        });
    }
    void TearDown() override
    {
        pump();
        report::Report::setDeviceHook(stampa);
        Sessione_corrente().Posta_smtp = Sessione_corrente().Posta_pec = Impostazioni_posta();
        menu.reset();
        MenuGesfat::TearDown();
    }

    void Impostazioni_negozio()
    {
        Tabella ditta, tab_aut, tab_iso, tab_mag, tab_iva, condpag;
        for (auto [t, nome] : {std::pair{&ditta, "DITTA"},
                               {&tab_aut, "TAB_AUT"},
                               {&tab_iso, "TAB_ISO"},
                               {&tab_mag, "TAB_MAG"},
                               {&tab_iva, "TAB_IVA"},
                               {&condpag, "CONDPAG"}})
            apriTabella(*t, QString::fromLatin1(nome));
        aggiungi(ditta, {{"DI_DENOMIN", QStringLiteral("FERRAMENTA BELLINI SRL")},
                         {"DI_PARTITA", QStringLiteral("01987654322")},
                         {"DI_CODFITR", QStringLiteral("01987654322")},
                         {"DI_PERSONA", QStringLiteral("N")},
                         {"DI_REGIME", QStringLiteral("RF01")},
                         {"DI_INDSEDE", QStringLiteral("VIA EMILIA 112")},
                         {"DI_CAPSEDE", QStringLiteral("47121")},
                         {"DI_COMSEDE", QStringLiteral("FORLI")},
                         {"DI_PROSEDE", QStringLiteral("FC")},
                         {"DI_ISCRUFF", QStringLiteral("FO")},
                         {"DI_NUMESAT", QStringLiteral("231457")},
                         {"DI_CAPVERS", 50000.0},
                         {"DI_SOCIO", QStringLiteral("SM")},
                         {"DI_LIQUIDA", QStringLiteral("LN")},
                         {"DI_CATDIT", QStringLiteral("SRL")}});
        // Customers under master 1101, suppliers under 4001, both from 1.
        aggiungi(tab_aut, {{"AU_MCC1", 1101}, {"AU_MCF1", 4001}});
        aggiungi(tab_iso, {{"CODICE", QStringLiteral("IT")}, {"PAESE", QStringLiteral("Italia")}});
        aggiungi(tab_mag, {{"DEPOSITI", QStringLiteral("S")}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        rimessa = aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("RIMESSA DIRETTA")}, {"TIPO1", 1}});
        ricevute = aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("RIBA 30/60")},
                                      {"TIPO1", 3},
                                      {"INTERVA1", 30},
                                      {"TIPO2", 3},
                                      {"INTERVA2", 60}});
        for (Tabella *t : {&ditta, &tab_aut, &tab_iso, &tab_mag, &tab_iva, &condpag})
            t->Close();

        // The print models of the order and of the invoice.
        {
            TFM_GESMOD *f = apri("menu_gesmod", FM_GESMOD);
            ASSERT_NE(f, nullptr) << messaggi().toStdString();
            for (auto [nome, desc, file] : {std::tuple{"ORDINE", "Ordine cliente", "ORDINE_CLIENTE.rtm"},
                                            {"FATTURA", "Fattura cliente", "FATTURA_CLIENTE.rtm"}}) {
                focusOn(f->ED_NOME);
                f->ED_NOME->selectAll();
                type(f->ED_NOME, QString::fromLatin1(nome));
                focusOn(f->ED_DESC);
                f->ED_DESC->setText(QString::fromLatin1(desc));
                f->DD_MODULO->setText(
                    QDir(QStringLiteral(VORN_SOURCE_DIR "/models")).filePath(QString::fromLatin1(file)));
                f->CB_DIALOGO->setCurrentIndex(1);
                press(f->ED_DESC, Qt::Key_F10);
                ASSERT_FALSE(f->Caricato()) << messaggi().toStdString();
                ASSERT_TRUE(QFile::exists(QDir(Sessione_corrente().Area_comune_2)
                                              .filePath(QString::fromLatin1(nome) + QStringLiteral(".ini"))))
                    << nome;
            }
            f->close();
            pump();
        }

        // The causals, typed on their form: the kind first, then the lists
        // by item (signs 1 "Somma", 2 "Sottrai"; switches 1 on; customer 1,
        // supplier 2) and the fields by text.
        {
            TFM_GESCAU *f = apri("gescau", FM_GESCAU);
            ASSERT_NE(f, nullptr) << messaggi().toStdString();
            using Voci = std::vector<std::pair<const char *, int>>;
            using Testi = std::vector<std::pair<const char *, const char *>>;
            const auto causale = [&](const char *desc, char tipo, const Voci &voci, const Testi &testi = {}) {
                f->CB_TIPO->setCurrentIndex(int(std::strchr(kTipi_causale, tipo) - kTipi_causale));
                child<QLineEdit>(f, "ED_DESC")->setText(QString::fromLatin1(desc));
                for (const auto &[nome, voce] : voci) {
                    auto *c = child<QComboBox>(f, nome);
                    EXPECT_TRUE(c && c->isEnabled()) << desc << " " << nome;
                    if (c)
                        c->setCurrentIndex(voce);
                }
                for (const auto &[nome, testo] : testi) {
                    auto *e = child<QLineEdit>(f, nome);
                    EXPECT_TRUE(e && e->isEnabled()) << desc << " " << nome;
                    if (e)
                        e->setText(QString::fromLatin1(testo));
                }
                EXPECT_TRUE(f->TB_CONFClick()) << desc << ": " << ultimo().toStdString();
                return unico("CAUSAMAG", "DESC", QString::fromLatin1(desc));
            };
            const auto xml = [&](const char *tipo) {
                return int(f->CB_TIPOCAU->findText(QString::fromLatin1(tipo), Qt::MatchStartsWith));
            };
            carico = causale("CARICO DA FORNITORE", 'C',
                             {{"CB_CLI_FOR", 2},
                              {"CB_CAR_QTA", 1},
                              {"CB_GIACENZA", 1},
                              {"CB_CAR_VALORE", 1},
                              {"CB_CAR_QTA_CO", 1},
                              {"CB_COSTO_MED", 1},
                              {"CB_COSTO_ULT", 1},
                              {"CB_DATA_CAR", 1},
                              {"CB_AGG_TF", 1}});
            ordine = causale("ORDINE CLIENTE", 'O', {{"CB_SELARTICO", 0}}, {{"ED_MODULO", "ORDINE"}});
            // A transport document to be invoiced checks the goods codes.
            ddt = causale("DDT VENDITA", 'B',
                          {{"CB_CLI_FOR", 1},
                           {"CB_SCA_QTA", 1},
                           {"CB_GIACENZA", 2},
                           {"CB_SCA_VALORE", 1},
                           {"CB_IMPEGNATO", 2},
                           {"CB_DATA_SCA", 1},
                           {"CB_CONTA_BL", 1},
                           {"CB_BOLLA_DAFT", 2},
                           {"CB_MERCI", 1},
                           {"CB_DEPOSITO", 1}});
            // Invoices: immediate and deferred share counter 1, credit notes
            // have counter 3; all post turnover series 1. The deferred invoice
            // moves no stock: its DDT did. What leaves with a document
            // releases its order's commitment.
            const Voci vendita{{"CB_DEPOSITO", 1}, {"CB_SELARTICO", 0}, {"CB_AGG_TF", 1}, {"CB_FATTURATO1", 1}};
            const auto con = [](Voci v, const Voci &altre) {
                v.insert(v.end(), altre.begin(), altre.end());
                return v;
            };
            fattura = causale("FATTURA IMMEDIATA", 'F',
                              con(vendita, {{"CB_GIACENZA", 2},
                                            {"CB_SCA_QTA", 1},
                                            {"CB_SCA_VALORE", 1},
                                            {"CB_IMPEGNATO", 2},
                                            {"CB_TIPOCAU", xml("TD01")}}),
                              {{"AE_CONTA_DC", "1"}, {"ED_MODULO", "FATTURA"}});
            differita = causale("FATTURA DIFFERITA", 'R', con(vendita, {{"CB_TIPOCAU", xml("TD24")}}),
                                {{"AE_CONTA_DC", "1"}, {"ED_MODULO", "FATTURA"}});
            nota = causale("NOTA DI CREDITO", 'N', con(vendita, {{"CB_GIACENZA", 1}, {"CB_TIPOCAU", xml("TD04")}}),
                           {{"AE_CONTA_DC", "3"}, {"ED_MODULO", "FATTURA"}});
            f->close();
            pump();
        }
        for (uint32_t c : {carico, ordine, ddt, fattura, differita, nota})
            ASSERT_GT(c, 0u);
        EXPECT_EQ(testo("CAUSAMAG", ddt, "BOLLA_DAFT"), QStringLiteral("E"));
        EXPECT_EQ(numero("CAUSAMAG", fattura, "DEPOSITO"), 1);
        EXPECT_EQ(testo("CAUSAMAG", nota, "GIACENZA"), QStringLiteral("+"));

        // The year's record of the document counters.
        {
            TFM_SEGESTGE *f = apri("SE_GESTGE", FM_SEGESTGE);
            ASSERT_NE(f, nullptr) << messaggi().toStdString();
            auto *anno = child<QLineEdit>(f, "AE_ANNO");
            ASSERT_NE(anno, nullptr);
            anno->setText(QStringLiteral("2025"));
            f->keys().markChanged(anno);
            f->exitEdit(anno);
            ASSERT_EQ(f->Anno_validato(), 2025) << messaggi().toStdString();
            ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
            f->close();
            pump();
        }
        ASSERT_EQ(unico("TAB_AUV", "ANNO", QStringLiteral("2025")), 1u);

        // The documents area (PDF and XML).
        Sessione_corrente().Area_xmlpdf = q(area->anno() / "XMLPDF");
        QDir().mkpath(Sessione_corrente().Area_xmlpdf);
        Sessione_corrente().Partita_iva_ditta = QStringLiteral("01987654322");
        Sessione_corrente().Data_nuovo_tracciato_xml.clear();
    }

    // A menu item clicked; the form's program-wide pointer after it.
    template <class T> T *apri(const char *voce, T *&slot)
    {
        menu->Clic_voce(QString::fromLatin1(voce));
        pump();
        if (slot)
            showActive(slot);
        return slot;
    }
    // Typed into a master-data field and left for another.
    static void digita(QWidget *form, const char *nome, const QString &testo, QWidget *dopo)
    {
        auto *e = child<QLineEdit>(form, nome);
        ASSERT_TRUE(e) << nome;
        focusOn(e);
        e->setText(testo);
        focusOn(dopo);
        pump();
    }
    // A cell of a grid typed through its checks; false when refused.
    static bool cella(ui::WorkGrid *g, int riga, const char *colonna, const QString &valore)
    {
        QAbstractItemModel *m = g->model();
        const int c = g->columnByName(g->objectName() + QString::fromLatin1(colonna));
        const bool ok = c >= 0 && m->setData(m->index(riga, c), valore, Qt::EditRole);
        pump();
        return ok;
    }
    static QString testoCella(ui::WorkGrid *g, int riga, const char *colonna)
    {
        const int c = g->columnByName(g->objectName() + QString::fromLatin1(colonna));
        return g->model()->index(riga, c).data(Qt::DisplayRole).toString().trimmed();
    }
    // Enter past the last cell of the last line opens a new line.
    static int nuovaRiga(ui::WorkGrid *g, const char *ultima)
    {
        g->setFocus();
        const int n = g->rowCount();
        if (n > 0)
            g->goToRow(n - 1, g->columnByName(g->objectName() + QString::fromLatin1(ultima)));
        press(g, Qt::Key_Return);
        pump();
        return g->rowCount() - 1;
    }
    QString messaggi() const { return servizi.prompts.texts().join(u'|'); }

    // The supplier 4001/1, paid cash (RIMESSA DIRETTA).
    void nuovo_fornitore()
    {
        TFM_GESFOR *f = apri("gesfor", FM_GESFOR);
        ASSERT_NE(f, nullptr) << messaggi().toStdString();
        digita(f, "ED_RAG_SOC", QStringLiteral("UTENSILERIA ROSSI SPA"), f->CB_MMCC);
        digita(f, "ED_COD_PARTIV", QStringLiteral("01234567897"), f->CB_MMCC);
        digita(f, "ED_LOCALITA", QStringLiteral("BOLOGNA"), f->CB_MMCC);
        digita(f, "AE_PAGAMENTO", QString::number(rimessa), f->CB_MMCC);
        ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
        f->close();
        pump();
    }
    // The customer 1101/1, an Italian company with its recipient code, bank
    // receipts at 30 and 60 days, the second (trade) price list.
    void nuovo_cliente()
    {
        TFM_GESCLI *f = apri("gescli", FM_GESCLI);
        ASSERT_NE(f, nullptr) << messaggi().toStdString();
        digita(f, "ED_RAG_SOC", QStringLiteral("EDILCASA SRL"), f->CB_MMCC);
        digita(f, "ED_COD_PARTIV", QStringLiteral("12345678903"), f->CB_MMCC);
        digita(f, "ED_INDIRIZZO", QStringLiteral("VIA ROMA 1"), f->CB_MMCC);
        digita(f, "ED_CAP", QStringLiteral("20100"), f->CB_MMCC);
        digita(f, "ED_LOCALITA", QStringLiteral("MILANO"), f->CB_MMCC);
        digita(f, "ED_PROVINCIA", QStringLiteral("MI"), f->CB_MMCC);
        digita(f, "ED_INDICEPA", QStringLiteral("M5UXCR1"), f->CB_MMCC);
        digita(f, "ED_EMAIL", QStringLiteral("amministrazione@edilcasa.it"), f->CB_MMCC);
        digita(f, "AE_COD_PAG", QString::number(ricevute), f->CB_MMCC);
        auto *listino = child<QComboBox>(f, "CB_LISTINO");
        ASSERT_NE(listino, nullptr);
        listino->setCurrentIndex(2);
        ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
        f->close();
        pump();
    }
    // The article CH13, 13 mm combination spanner: 12,50 retail, 10,00 trade.
    void nuovo_articolo()
    {
        TFM_GESART *f = apri("gesart", FM_GESART);
        ASSERT_NE(f, nullptr) << messaggi().toStdString();
        f->Azzera_scheda_articolo(true);
        for (auto [nome, valore] : {std::pair{"ED_CODICE", "CH13"},
                                    {"ED_DESC", "CHIAVE COMBINATA 13 MM"},
                                    {"ED_UNITA_MISU", "PZ"},
                                    {"ED_ALIQUOTA", "22"},
                                    {"AE_PREZZO_1", "12,5"},
                                    {"AE_PREZZO_2", "10"}}) {
            auto *e = child<QLineEdit>(f, nome);
            ASSERT_NE(e, nullptr) << nome;
            e->setText(QString::fromLatin1(valore));
        }
        ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
        f->close();
        pump();
    }
    // Loads from the supplier into deposit 1 on the movements form, each
    // with its delivery note, of CH13 at a price.
    struct Carico
    {
        QDate data, data_doc;
        const char *numero, *qta, *prezzo;
    };
    void carichi(std::initializer_list<Carico> carichi)
    {
        TFM_GESMOV *f = apri("gesmov", FM_GESMOV);
        ASSERT_NE(f, nullptr) << messaggi().toStdString();
        for (const Carico &c : carichi) {
            f->ME_DATA_REG->setDate(c.data);
            campo(f->AE_CAUSALE, QString::number(carico));
            campo(f->AE_MMCC, QStringLiteral("4001"));
            campo(f->AE_SSSS, QStringLiteral("1"));
            EXPECT_EQ(f->LB_D_CLIFOR->text(), QStringLiteral("UTENSILERIA ROSSI SPA"));
            // No accounting link on this installation: a load takes no payment.
            EXPECT_FALSE(f->AE_PAGAMENTO->isEnabled());
            EXPECT_TRUE(f->LB_D_PAGAMENTO->text().isEmpty());
            f->CB_DEP_ENTRA->setCurrentIndex(1);
            campo(f->AE_N_DOCUMENT, QString::fromLatin1(c.numero));
            f->ME_DATA_DOC->setDate(c.data_doc);
            press(f->AE_N_DOCUMENT, Qt::Key_F9);
            ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
            const int r = nuovaRiga(f->DBG_MOV, "NLOTTO");
            ASSERT_TRUE(cella(f->DBG_MOV, r, "ARTICOLO", QStringLiteral("CH13"))) << ultimo().toStdString();
            ASSERT_TRUE(cella(f->DBG_MOV, r, "QTA", QString::fromLatin1(c.qta)));
            ASSERT_TRUE(cella(f->DBG_MOV, r, "PREZZO", QString::fromLatin1(c.prezzo)));
            press(f->DBG_MOV, Qt::Key_F9);
            press(f->AE_N_DOCUMENT, Qt::Key_F10);
            ASSERT_EQ(f->Movimento().Buffer().RecCount(), 0u) << messaggi().toStdString();
        }
        f->Domanda_uscita_attiva = false;
        f->close();
        pump();
    }
    // The invoice form on a new document of that date and causal for the
    // customer 1101/1.
    TFM_GESFAT *nuova_fattura(const QDate &data, uint32_t causale)
    {
        TFM_GESFAT *f = apri("gesfat", FM_GESFAT);
        if (!f)
            return nullptr;
        f->ME_DATA->setDate(data);
        campo(f->AE_CODCAUSA, QString::number(causale));
        campo(f->AE_MMCC, QStringLiteral("1101"));
        campo(f->AE_SSSS, QStringLiteral("1"));
        return f;
    }
    // A new line of qta spanners at the customer's price list.
    static void riga_chiavi(TFM_GESFAT *f, const char *qta)
    {
        const int r = nuovaRiga(f->DBG_FAT, "NLOTTO");
        ASSERT_TRUE(cella(f->DBG_FAT, r, "ARTICOLO", QStringLiteral("CH13")));
        ASSERT_TRUE(cella(f->DBG_FAT, r, "QTA", QString::fromLatin1(qta)));
    }
    // From the lines back to the header, F10, and the form closed.
    void salva_fattura(TFM_GESFAT *f)
    {
        press(f->DBG_FAT, Qt::Key_F9);
        press(f->AE_SCONTO1, Qt::Key_F10);
        pump();
        EXPECT_FALSE(f->Caricato) << messaggi().toStdString();
        chiudi(f);
    }

    // The live records of a table of the year that pass a test.
    std::vector<uint32_t> record(const char *nome, const std::function<bool(Tabella &)> &scelto)
    {
        Tabella t;
        apriTabella(t, QString::fromLatin1(nome));
        std::vector<uint32_t> v;
        t.SetOrder(0);
        for (uint32_t r = 1; r <= t.RecCount(); ++r) {
            t.Go(r);
            if (!t.IsDeleted() && scelto(t))
                v.push_back(r);
        }
        return v;
    }
    // A field of a record of a table of the year.
    double numero(const char *nome, uint32_t rec, const char *campo)
    {
        Tabella t;
        apriTabella(t, QString::fromLatin1(nome));
        t.Go(rec);
        return t.GetDouble(campo);
    }
    QString testo(const char *nome, uint32_t rec, const char *campo)
    {
        Tabella t;
        apriTabella(t, QString::fromLatin1(nome));
        t.Go(rec);
        return t.GetTrimString(campo);
    }
    // The one live record of a table whose field has that text (0: none or
    // more than one).
    uint32_t unico(const char *nome, const char *campo, const QString &valore)
    {
        const auto v = record(nome, [&](Tabella &t) { return t.GetTrimString(campo) == valore; });
        return v.size() == 1 ? v.front() : 0;
    }
    // The live records of a document table by number and date.
    std::vector<uint32_t> documento(const char *nome, int n, const QDate &data)
    {
        return record(nome, [&](Tabella &t) { return t.GetLong("NUMERO") == n && t.GetDate("DATA") == data; });
    }
};

} // namespace vorn::test
