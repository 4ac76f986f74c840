/*
 * Writes the settings files and folders of the document exports, and marks a customer, and for
 * GORLAT also articles, as taking part in the partner exchanges. The participants are chosen by
 * reading the year's tables directly, but each change to a record goes through the customer or
 * article window, so its own save routine applies. The tables read are closed before a window is
 * opened. The choice rests on the documents already entered; when none of them counts, the step
 * succeeds and marks nobody.
 */
#include "demo/liste_documenti_demo.h"

#include "demo/inserimento_demo.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "masterdata/articoli_mezzi/u_gesart.h"
#include "masterdata/clienti_fornitori/u_gescli.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <map>
#include <set>

namespace vorn::demo {

namespace {

// The customer form saves one field of the customer's record.
bool Campo_cliente(int mmcc, int ssss, const char *controllo, const QString &valore, QString *error)
{
    // Opens the customer window, moves its own table to the account, types one control and saves.
    // The order matters: the form is loaded from the record the table stands on, and the typed
    // value has to come after that load.
    ui::ScriptedServices servizi;
    TFM_GESCLI *f = ui::openForm(FM_GESCLI);
    QApplication::processEvents();
    bool ok = false;
    // The global slot is tested rather than the returned pointer, because it tells whether the
    // window is still open.
    if (FM_GESCLI) {
        Tabella &t = f->Archivio();
        for (t.GoTop(); !t.Eof(); t.Skip(1))
            if (t.GetInteger("MMCC") == mmcc && t.GetInteger("SSSS") == ssss)
                break;
        // The scan stops on the matching record, so being at the end means that the account does
        // not exist; that counts as a failure.
        if (!t.Eof()) {
            f->Carica_variabili();
            Compila(f, {{controllo, valore}});
            ok = f->TB_CONFClick();
        }
        if (!ok)
            *error = QStringLiteral("Cliente %1/%2: ").arg(mmcc).arg(ssss) + Errore(f, servizi);
    }
    // Looked at again because the slot may have been emptied since the window was opened.
    if (FM_GESCLI)
        FM_GESCLI->close();
    QApplication::processEvents();
    return ok;
}

// The account (both parts above 0) counted most, the first of equals; 0/0
// for none.
std::pair<int, int> Conto_piu_frequente(const std::map<std::pair<int, int>, int> &conti)
{
    // The map is sorted by account and only a higher count replaces the choice, so the lowest
    // account wins a tie: 20/1 with 3, 20/5 with 7 and 21/2 with 7 give 20/5. An account with a
    // zero part is passed over however often it occurs.
    std::pair<int, int> scelto{0, 0};
    int piu = 0;
    for (const auto &[conto, n] : conti)
        if (n > piu && conto.first > 0 && conto.second > 0) {
            scelto = conto;
            piu = n;
        }
    return scelto;
}

// The customer with the most deferred invoices of the year takes part in
// the TEMRA exchange: its supplier code goes into GRUPPO, saved by the
// customer's form.
bool Cliente_temra(QString *error)
{
    std::map<std::pair<int, int>, int> differite;
    // The tables live only inside this block, so they are closed before the customer window opens
    // its own.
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
    const std::pair<int, int> scelto = Conto_piu_frequente(differite);
    // With no account chosen the first test already gives true, and the customer window is not
    // opened.
    return scelto.first == 0 ||
           Campo_cliente(scelto.first, scelto.second, "ED_GRUPPO", QStringLiteral("TE0417"), error);
}

} // namespace

// On failure error is written without a null test, so the caller must pass a string.
bool Riempi_liste_documenti_demo(const InstallAreas &areas, const std::filesystem::path &company,
                                 const std::filesystem::path &anno, QString *error)
{
    Imposta_aree_demo(areas, company, anno);
    // The heading: the company's name and town to the right, the customer
    // under "Spett.le" on the left, the title on row 9.
    const QDir programma(Sessione_corrente().Cartella_programma);
    QFile ini(programma.filePath(QStringLiteral("Packinglist.ini")));
    // An existing Packinglist.ini ends the whole step with success: the partner files, their
    // folders and the TEMRA customer are left as they are too.
    if (ini.exists())
        return true;
    if (!ini.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("Packinglist.ini non scritto: ") + ini.errorString();
        return false;
    }
    // The file is opened without the text flag, so the CR LF pairs written here reach it unchanged
    // on any platform.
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
    // The folders come before the files because opening a file for writing does not create its
    // folder, and GORLAT.ini goes into CONTROLLI. Folders that already exist count as made.
    if (!QDir().mkpath(temra) || !QDir().mkpath(gorlat) || !programma.mkpath(QStringLiteral("CONTROLLI"))) {
        *error = QStringLiteral("cartelle di esportazione non create");
        return false;
    }
    for (const auto &[nome, testo] : file) {
        QFile f(nome);
        // A short write is a failure as well as a refused opening; an earlier file of the same
        // name is emptied first.
        if (!f.open(QIODevice::WriteOnly) || f.write(testo) != testo.size()) {
            *error = nome + QStringLiteral(" non scritto: ") + f.errorString();
            return false;
        }
    }
    return Cliente_temra(error);
}

bool Riempi_gorlat_demo(const InstallAreas &areas, const std::filesystem::path &company,
                        const std::filesystem::path &anno, QString *error)
{
    Imposta_aree_demo(areas, company, anno);
    // The producer's products: the articles sold by volume (a size in ML or
    // L), of product type "L" and marked "GOR" in status C; the customer
    // who bought most lines of them takes part.
    const QRegularExpression volume(QStringLiteral("\\b\\d+(,\\d+)?\\s*(ML|L)\\b"));
    // Upper-case article code to record number: the code matches the invoice lines, the record
    // number later loads the article into its window.
    std::map<QString, uint32_t> liquidi;
    std::map<std::pair<int, int>, int> righe;
    try {
        Tabella catalogo(QStringLiteral("TABM2")), articoli(QStringLiteral("ARTICOLI")),
            fatmov(QStringLiteral("FATMOV"));
        if (!Apri_archivi(false, {&articoli, &fatmov}, {}, catalogo, true)) {
            *error = QStringLiteral("ARTICOLI o FATMOV non apribili");
            return false;
        }
        // The description is compared in capitals: "300 ml" and "0,75 L" count as volumes, while
        // "10 MM" and "5 LED" do not, as the unit must end at a word boundary.
        for (articoli.GoTop(); !articoli.Eof(); articoli.Skip(1))
            if (volume.match(articoli.GetTrimString("DESC").toUpper()).hasMatch())
                liquidi[articoli.GetTrimString("CODICE").toUpper()] = articoli.RecNo();
        // Needs the finished article map. It counts lines, not quantities, so five lines of one
        // piece outweigh one line of a hundred.
        for (fatmov.GoTop(); !fatmov.Eof(); fatmov.Skip(1))
            if (fatmov.GetTrimString("TIPO").toUpper() == u"A" &&
                liquidi.count(fatmov.GetTrimString("ARTICOLO").toUpper()))
                ++righe[{fatmov.GetInteger("MMCC"), fatmov.GetInteger("SSSS")}];
    } catch (const TableError &e) {
        *error = QString::fromUtf8(e.what());
        return false;
    }
    const std::pair<int, int> scelto = Conto_piu_frequente(righe);
    // Without a buyer the articles stay unmarked too.
    if (scelto.first == 0)
        return true;
    if (!Campo_cliente(scelto.first, scelto.second, "ED_SWIFT", QStringLiteral("GORLAT"), error))
        return false;
    // Created only after Campo_cliente has returned, as that function holds scripted services of
    // its own while it runs.
    ui::ScriptedServices servizi;
    TFM_GESART *f = ui::openForm(FM_GESART);
    QApplication::processEvents();
    bool ok = FM_GESART != nullptr;
    // The window stays open for all the articles. The first refusal stops the loop, and the
    // articles saved before it keep their marks.
    for (const auto &[codice, record] : liquidi) {
        if (!ok)
            break;
        f->Carica_scheda_articolo(record, true);
        Compila(f, {{"ED_TIPO_PROD", QStringLiteral("L")}, {"ED_STATUSC", QStringLiteral("GOR")}});
        ok = f->TB_CONFClick();
        if (!ok)
            *error = QStringLiteral("Articolo ") + codice + QStringLiteral(": ") + Errore(f, servizi);
    }
    if (FM_GESART)
        FM_GESART->close();
    QApplication::processEvents();
    return ok;
}

} // namespace vorn::demo
