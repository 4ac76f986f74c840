#include "demo/liste_documenti_demo.h"

#include "demo/inserimento_demo.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "masterdata/u_gescli.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <map>

namespace vorn::demo {

namespace {

// The customer with the most deferred invoices of the year takes part in
// the TEMRA exchange: its supplier code goes into GRUPPO, saved by the
// customer's form.
bool Cliente_temra(QString *error)
{
    std::map<std::pair<int, int>, int> differite;
    try {
        Tabella catalogo(QStringLiteral("TABM2")), fatture(QStringLiteral("FATTURE"));
        if (!Apri_archivi(false, {&fatture}, {}, catalogo, true)) {
            *error = QStringLiteral("FATTURE non apribile");
            return false;
        }
        for (fatture.GoTop(); !fatture.Eof(); fatture.Skip(1))
            if (fatture.GetTrimString("TIPO_CAUSA").toUpper() == u"R")
                ++differite[{fatture.GetInteger("MMCC"), fatture.GetInteger("SSSS")}];
    } catch (const TableError &e) {
        *error = QString::fromUtf8(e.what());
        return false;
    }
    std::pair<int, int> scelto{0, 0};
    int piu = 0;
    for (const auto &[conto, n] : differite)
        if (n > piu && conto.first > 0 && conto.second > 0) {
            scelto = conto;
            piu = n;
        }
    if (piu == 0)
        return true;
    ui::ScriptedServices servizi;
    TFM_GESCLI *f = ui::openForm(FM_GESCLI);
    QApplication::processEvents();
    bool ok = false;
    if (FM_GESCLI) {
        Tabella &t = f->Archivio();
        for (t.GoTop(); !t.Eof(); t.Skip(1))
            if (t.GetInteger("MMCC") == scelto.first && t.GetInteger("SSSS") == scelto.second)
                break;
        if (!t.Eof()) {
            f->Carica_variabili();
            Compila(f, {{"ED_GRUPPO", QStringLiteral("TE0417")}});
            ok = f->TB_CONFClick();
        }
        if (!ok)
            *error = QStringLiteral("Cliente TEMRA: ") + Errore(f, servizi);
    }
    if (FM_GESCLI)
        FM_GESCLI->close();
    QApplication::processEvents();
    return ok;
}

} // namespace

bool Riempi_liste_documenti_demo(const InstallAreas &areas, const std::filesystem::path &company,
                                 const std::filesystem::path &anno, QString *error)
{
    Imposta_aree_demo(areas, company, anno);
    // The heading: the company's name and town to the right, the customer
    // under "Spett.le" on the left, the title on row 9.
    const QDir programma(Sessione_corrente().Cartella_programma);
    QFile ini(programma.filePath(QStringLiteral("Packinglist.ini")));
    if (ini.exists())
        return true;
    if (!ini.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("Packinglist.ini non scritto: ") + ini.errorString();
        return false;
    }
    ini.write("[AREA]\r\nAREA=\r\n"
              "[SETUP]\r\nRIGAINIZIALE=8\r\nINTERIGHE=2\r\nRIGAINICLI=1\r\nCOLONNACLI=1\r\n"
              "[INTESTAZIONE 1]\r\nDESC=FERRAMENTA DEMO SRL\r\nFONT=Verdana\r\nSIZE=14\r\nBOLD=1\r\nRIGA=1\r\n"
              "COLONNA=5\r\n"
              "[INTESTAZIONE 2]\r\nDESC=Spedizioni e imballaggi\r\nSIZE=10\r\nCOLORE=8421504\r\nRIGA=2\r\n"
              "COLONNA=5\r\n");
    ini.close();
    // The partner files: TEMRA proposed in its export folder, GORLAT's
    // monthly folders under its own.
    const QString temra = programma.filePath(QStringLiteral("EXPORT/FILTEMRA"));
    const QString gorlat = programma.filePath(QStringLiteral("EXPORT/GORLAT"));
    const std::pair<QString, QByteArray> file[] = {
        {programma.filePath(QStringLiteral("filtemra.ini")),
         "[DATI]\r\nAREAFILE=" + QDir::toNativeSeparators(temra).toUtf8() + "\r\nNOME=FILTEMRA\r\n"},
        {programma.filePath(QStringLiteral("CONTROLLI/GORLAT.ini")),
         "[AREA]\r\nAREA=" + QDir::toNativeSeparators(gorlat).toUtf8() + "\r\n"}};
    if (!QDir().mkpath(temra) || !QDir().mkpath(gorlat) || !programma.mkpath(QStringLiteral("CONTROLLI"))) {
        *error = QStringLiteral("cartelle di esportazione non create");
        return false;
    }
    for (const auto &[nome, testo] : file) {
        QFile f(nome);
        if (!f.open(QIODevice::WriteOnly) || f.write(testo) != testo.size()) {
            *error = nome + QStringLiteral(" non scritto: ") + f.errorString();
            return false;
        }
    }
    return Cliente_temra(error);
}

} // namespace vorn::demo
