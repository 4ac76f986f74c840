#include "demo/liste_documenti_demo.h"

#include "demo/inserimento_demo.h"

#include "lib/archivi/sessione.h"

#include <QDir>
#include <QFile>

namespace vorn::demo {

bool Riempi_liste_documenti_demo(const InstallAreas &areas, const std::filesystem::path &company,
                                 const std::filesystem::path &anno, QString *error)
{
    Imposta_aree_demo(areas, company, anno);
    // The heading: the company's name and town to the right, the customer
    // under "Spett.le" on the left, the title on row 9.
    QFile ini(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("Packinglist.ini")));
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
    return true;
}

} // namespace vorn::demo
