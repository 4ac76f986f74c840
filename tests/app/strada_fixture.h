#pragma once
// A new installation of a hardware shop, FERRAMENTA BELLINI SRL, opened
// from the main menu: only the settings a shop fills in once at set-up
// (company and e-invoice data, account masters, countries, warehouse and
// year counters, VAT 22 %, payment terms, the causals of a load, an order,
// a transport document, an immediate and a deferred invoice and a credit
// note, the invoice print model and the documents area). Customers,
// suppliers, articles and every document are made by the test through
// the forms. Helpers type into fields and grid cells as the user does and
// read the stored figures back.

#include "gesfat_menu_fixture.h"

#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"
#include "platform/ui/work_grid.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/tabelle_prova.h"

#include <QDir>
#include <QLineEdit>

#include <functional>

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
        Tabella ditta, tab_aut, tab_iso, tab_mag, tab_auv, tab_iva, condpag, causali;
        for (auto [t, nome] : {std::pair{&ditta, "DITTA"},
                               {&tab_aut, "TAB_AUT"},
                               {&tab_iso, "TAB_ISO"},
                               {&tab_mag, "TAB_MAG"},
                               {&tab_auv, "TAB_AUV"},
                               {&tab_iva, "TAB_IVA"},
                               {&condpag, "CONDPAG"},
                               {&causali, "CAUSAMAG"}})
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
        aggiungi(tab_auv, {{"ANNO", 2025}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        rimessa = aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("RIMESSA DIRETTA")}, {"TIPO1", 1}});
        ricevute = aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("RIBA 30/60")},
                                      {"TIPO1", 3},
                                      {"INTERVA1", 30},
                                      {"TIPO2", 3},
                                      {"INTERVA2", 60}});
        carico = aggiungi(causali, {{"DESC", QStringLiteral("CARICO DA FORNITORE")},
                                    {"TIPO", QStringLiteral("C")},
                                    {"CLI_FOR", QStringLiteral("F")},
                                    {"CAR_QTA", QStringLiteral("+")},
                                    {"GIACENZA", QStringLiteral("+")},
                                    {"CAR_VALORE", QStringLiteral("+")},
                                    {"CAR_QTA_CO", QStringLiteral("+")},
                                    {"COSTO_MED", QStringLiteral("S")},
                                    {"COSTO_ULT", QStringLiteral("S")},
                                    {"DATA_CAR", QStringLiteral("S")},
                                    {"AGG_TF", QStringLiteral("S")},
                                    {"CS_CONTAB", 7}});
        ordine = aggiungi(causali, {{"DESC", QStringLiteral("ORDINE CLIENTE")},
                                    {"TIPO", QStringLiteral("O")},
                                    {"CLI_FOR", QStringLiteral("C")},
                                    {"SELARTICO", QStringLiteral("A")},
                                    {"MODULO", QStringLiteral("ORDINE")}});
        ddt = aggiungi(causali, {{"DESC", QStringLiteral("DDT VENDITA")},
                                 {"TIPO", QStringLiteral("B")},
                                 {"CLI_FOR", QStringLiteral("C")},
                                 {"SCA_QTA", QStringLiteral("+")},
                                 {"GIACENZA", QStringLiteral("-")},
                                 {"SCA_VALORE", QStringLiteral("+")},
                                 {"IMPEGNATO", QStringLiteral("-")},
                                 {"DATA_SCA", QStringLiteral("S")},
                                 {"CONTA_BL", 1},
                                 {"BOLLA_DAFT", QStringLiteral("E")},
                                 {"DEPOSITO", 1}});
        // Invoices: immediate and deferred share counter 1, credit notes
        // have counter 3; all hand over to accounting and post turnover
        // series 1. The deferred invoice moves no stock: its DDT did. What
        // leaves with a document releases its order's commitment.
        auto vendita = [&](const char *desc, const char *tipo, int conta, const char *giacenza) {
            return aggiungi(causali, {{"DESC", QString::fromLatin1(desc)},
                                      {"TIPO", QString::fromLatin1(tipo)},
                                      {"CLI_FOR", QStringLiteral("C")},
                                      {"GIACENZA", QString::fromLatin1(giacenza)},
                                      {"SCA_QTA", QString::fromLatin1(*giacenza == '-' ? "+" : "")},
                                      {"SCA_VALORE", QString::fromLatin1(*giacenza == '-' ? "+" : "")},
                                      {"IMPEGNATO", QString::fromLatin1(*giacenza == '-' ? "-" : "")},
                                      {"CONTA_DC", conta},
                                      {"MODULO", QStringLiteral("FATTURA")},
                                      {"DEPOSITO", 1},
                                      {"SELARTICO", QStringLiteral("A")},
                                      {"AGG_TF", QStringLiteral("S")},
                                      {"FATTURATO1", QStringLiteral("S")}});
        };
        fattura = vendita("FATTURA IMMEDIATA", "F", 1, "-");
        differita = vendita("FATTURA DIFFERITA", "R", 1, "");
        nota = vendita("NOTA DI CREDITO", "N", 3, "+");
        modifica(causali, fattura, {{"TIPOCAU", QStringLiteral("TD01")}});
        causali.Unlock(0);

        // The invoice print model and the documents area (PDF and XML).
        ASSERT_TRUE(Modello_stampa(QStringLiteral("FATTURA"), QStringLiteral("FATTURA_CLIENTE.rtm")));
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
