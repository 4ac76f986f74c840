#include "demo/fatture_demo.h"
#include "demo/documenti_demo.h"
#include "demo/inserimento_demo.h"

#include "einvoice/u_segendpa.h"
#include "einvoice/uscite_fattura.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/globali.h"
#include "lib/documenti/fattura_documento.h"
#include "lib/documenti/fattura_registrazione.h"
#include "platform/report/report.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "platform/ui/scripted_services.h"

#include <QApplication>

#include <QDate>
#include <QDir>
#include <QFile>

namespace vorn::demo {

namespace {

QString q(const std::filesystem::path &p)
{
    return QString::fromStdString(p.string());
}

// The causal of kind tipo on a counter, created when missing.
int causale(Tabella &cau, const char *tipo, const char *descrizione, const char *giacenza, int contatore)
{
    for (cau.SetOrder(0), cau.GoTop(); !cau.Eof(); cau.Skip(1))
        if (!cau.IsDeleted() && cau.GetTrimString("TIPO").toUpper() == QLatin1String(tipo) &&
            cau.GetTrimString("CLI_FOR").toUpper() == u"C" && cau.GetInteger("CONTA_DC") >= 1) {
            // Its invoices print, go to accounting and to the exchange system.
            if ((cau.GetTrimString("AGG_TF") != u"S" || cau.GetTrimString("TIPOCAU").isEmpty() ||
                 cau.GetTrimString("MODULO").isEmpty()) &&
                cau.Rlock(cau.RecNo())) {
                if (cau.GetTrimString("MODULO").isEmpty())
                    cau.ReplaceString("MODULO", QStringLiteral("FATTURA"));
                if (cau.GetTrimString("TIPOCAU").isEmpty())
                    cau.ReplaceString("TIPOCAU", QString::fromLatin1(*tipo == 'N' ? "TD04" : "TD01"));
                cau.ReplaceString("AGG_TF", QStringLiteral("S"));
                cau.Commit();
                cau.Unlock(0);
            }
            return int(cau.RecNo());
        }
    cau.AppendBlank();
    cau.ReplaceString("DESC", QString::fromLatin1(descrizione));
    cau.ReplaceString("TIPO", QString::fromLatin1(tipo));
    cau.ReplaceString("CLI_FOR", QStringLiteral("C"));
    cau.ReplaceString("SCA_QTA", QString::fromLatin1(giacenza));
    cau.ReplaceString("GIACENZA", QString::fromLatin1(giacenza));
    cau.ReplaceString("SCA_VALORE", QString::fromLatin1(giacenza));
    cau.ReplaceString("MODULO", QStringLiteral("FATTURA"));
    cau.ReplaceString("SELARTICO", QStringLiteral("E"));
    cau.ReplaceString("TIPOCAU", QString::fromLatin1(*tipo == 'N' ? "TD04" : "TD01"));
    cau.ReplaceString("AGG_TF", QStringLiteral("S"));
    cau.ReplaceString("FATTURATO1", QStringLiteral("S"));
    cau.ReplaceDouble("CONTA_DC", contatore);
    cau.ReplaceDouble("DEPOSITO", 1);
    cau.Commit();
    cau.Unlock(0);
    return int(cau.RecNo());
}

// What the log-in would set for the invoices' outputs: the documents area,
// the company's identity and e-invoice dates, and the invoice's print
// model on the template shipped with the program.
void usciteDemo(const InstallAreas &areas, Tabella &ditta)
{
    Area_xmlpdf = q(areas.xmlpdf);
    QDir().mkpath(Area_xmlpdf);
    ditta.GoTop();
    Identificativo_fiscale_ditta = ditta.GetTrimString("DI_PARTITA");
    Partita_iva_ditta = Identificativo_fiscale_ditta;
    const QDate nuovo = ditta.GetDate("DI_DATACHI");
    Data_nuovo_tracciato_xml = nuovo.isValid() ? nuovo.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    QFile ini(QDir(Area_comune_2).filePath(QStringLiteral("FATTURA.ini")));
    if (!ini.exists() && ini.open(QIODevice::WriteOnly))
        ini.write("[Modello]\r\nModulo=FATTURA_CLIENTE.rtm\r\nDevice=1\r\nDialogo=1\r\n");
}

// The e-invoices of the year up to fino handed over as the shop does,
// through the check-and-send form (files for the web portal, in the
// exchange folder of the program folder); the later ones stay to send.
bool invioFatture(int anno, const QDate &fino, QString *errore)
{
    ui::ScriptedServices servizi;
    servizi.prompts.answers = {6}; // CONFERMI ?
    const QString scambio = QDir(Cartella_programma).filePath(QStringLiteral("INTERSCAMBIO"));
    QDir().mkpath(scambio);
    const int anno_lavoro = Anno_lavoro;
    Anno_lavoro = anno;
    TFM_SEGENDPA *f = ui::openForm(FM_SEGENDPA);
    QApplication::processEvents();
    int inviate = 0;
    if (f) {
        f->ME_DATAINI->setDate(QDate(anno, 1, 1));
        f->ME_DATAFIN->setDate(fino);
        f->CB_TIPO->setCurrentIndex(0);
        f->ED_AREAINT->setText(scambio);
        f->TB_CONF->click();
        if (f->DX_DOCUMENTO->currentPage() == f->dxTS_LISTA) {
            f->TB_INVIOClick();
            Tabella &l = f->Lista();
            for (l.GoTop(); !l.Eof(); l.Skip())
                inviate += l.GetInteger("INVIATA") == 1;
        }
        f->close();
        QApplication::processEvents();
    }
    Anno_lavoro = anno_lavoro;
    if (inviate == 0)
        *errore = QStringLiteral("fatture elettroniche del %1 non inviate: ").arg(anno) +
                  servizi.prompts.texts().join(QLatin1Char('|'));
    return inviate > 0;
}

bool annoFatture(const InstallAreas &areas, const std::filesystem::path &cartella, int anno, Caso_demo &caso,
                 QString *errore)
{
    Tabella catalogo(QStringLiteral("TABM2"));
    Tabella cau(QStringLiteral("CAUSAMAG")), art(QStringLiteral("ARTICOLI")), cli(QStringLiteral("CLIENTI")),
        pag(QStringLiteral("CONDPAG")), iva(QStringLiteral("TAB_IVA")), auv(QStringLiteral("TAB_AUV")),
        ditta(QStringLiteral("DITTA"));
    if (!Apri_archivi(false, {&cau, &art, &cli, &pag, &iva, &auv, &ditta}, {}, catalogo, true)) {
        *errore = QStringLiteral("tabelle delle fatture non apribili in ") + q(cartella);
        return false;
    }
    // The year's document counters, as the year's initialisation makes them.
    auv.SetOrder(1);
    if (!auv.Seek(QString::number(anno))) {
        auv.AppendBlank();
        auv.ReplaceLong("ANNO", anno);
        auv.Commit();
        auv.Unlock(0);
    }
    const int fattura = causale(cau, "F", "FATTURA IMMEDIATA", "-", 1);
    const int nota = causale(cau, "N", "NOTA DI CREDITO", "+", 2);
    // Payment terms without cash instalments.
    int pagamento = 0;
    for (pag.SetOrder(0), pag.GoTop(); !pag.Eof() && pagamento == 0; pag.Skip(1))
        if (!pag.IsDeleted() && pag.GetInteger("TIPO1") > 1)
            pagamento = int(pag.RecNo());
    const std::vector<Cliente_demo> clienti = Clienti_documenti_demo(cli, 20);
    const std::vector<QString> articoli = Articoli_documenti_demo(art, iva, 40);
    usciteDemo(areas, ditta);
    for (Tabella *t : {&cau, &art, &cli, &pag, &iva, &auv, &ditta})
        t->Close();
    if (clienti.empty() || articoli.size() < 4 || pagamento == 0)
        return true;

    Documento_fattura d;
    if (!d.Apri()) {
        *errore = QStringLiteral("fatture non apribili in ") + q(cartella);
        return false;
    }
    Conferma_fattura conferma(d);
    // The save's outputs: the PDF copy (no paper in the demo) and the
    // e-invoice with the copy attached.
    Uscite_fattura uscite;
    uscite.stampa.pdf_con_xml = true;
    conferma.uscite = [&] { Esegui_uscite_fattura(d, conferma, uscite); };
    const QDate oggi = QDate::currentDate();
    for (int mese = 1; mese <= 12; ++mese) {
        for (int k = 0; k < 2; ++k) {
            const QDate giorno(anno, mese, 5 + k * 12 + caso.tra(0, 3));
            if (giorno > oggi)
                break;
            const bool credito = k == 1 && mese % 4 == 0;
            const Cliente_demo &c = clienti[size_t(caso.tra(0, int(clienti.size()) - 1))];
            d.Nuovo();
            d.testata.data = giorno;
            if (!d.RicercaTabella(anno, false))
                return true; // the year has no counters: no invoices
            if (!d.Applica_causale(credito ? nota : fattura, false) || !d.Applica_cliente(c.mmcc, c.ssss)) {
                *errore = QStringLiteral("causale o cliente delle fatture non utilizzabile");
                return false;
            }
            Testata_fattura &t = d.testata;
            t.causale = credito ? nota : fattura;
            t.eseiva = d.cliente.esenzione;
            t.pagamento = credito ? 0 : pagamento;
            t.deposito = 1;
            t.sconto1 = k == 1 ? 3 : 0;
            QStringList usati;
            const int righe = credito ? 1 : caso.tra(2, 5);
            for (int i = 0; i < righe; ++i) {
                QString codice;
                do
                    codice = articoli[size_t(caso.tra(0, int(articoli.size()) - 1))];
                while (usati.contains(codice));
                usati << codice;
                Nuova_riga_fattura r;
                r.articolo = codice;
                r.qta = credito ? 1 : caso.tra(1, 6);
                if (!d.Aggiungi_riga(r)) {
                    *errore = QStringLiteral("articolo %1 non utilizzabile").arg(codice);
                    return false;
                }
            }
            if (!conferma.Salva()) {
                *errore = QStringLiteral("fattura del %1 non registrata").arg(giorno.toString(u"dd.MM.yyyy"));
                return false;
            }
            if (uscite.file.progressivo.isEmpty()) {
                *errore = QStringLiteral("fattura elettronica del %1 non generata").arg(giorno.toString(u"dd.MM.yyyy"));
                return false;
            }
        }
    }
    // Sent up to two months ago; the last ones wait on the list.
    const QDate fino = std::min(QDate(anno, 12, 31), QDate(oggi.year(), oggi.month(), 1).addMonths(-1).addDays(-1));
    return fino.year() < anno || invioFatture(anno, fino, errore);
}

} // namespace

bool Riempi_fatture_demo(const InstallAreas &areas, const std::filesystem::path &company,
                         const std::vector<std::filesystem::path> &cartelle, const std::vector<int> &anni,
                         QString *error)
{
    Caso_demo caso;
    caso.s = 20250501;
    auto stampa =
        report::Report::setDeviceHook([](report::Report &, const report::PageList &, const QString &) { return true; });
    const bool ok = Riempi_anni_demo(areas, company, cartelle, anni, error,
                                     [&](const std::filesystem::path &cartella, int anno, QString *errore) {
                                         return annoFatture(areas, cartella, anno, caso, errore);
                                     });
    report::Report::setDeviceHook(stampa);
    Area_xmlpdf.clear();
    Identificativo_fiscale_ditta.clear();
    Partita_iva_ditta.clear();
    Data_nuovo_tracciato_xml.clear();
    return ok;
}

} // namespace vorn::demo
