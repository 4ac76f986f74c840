/*
 * Gathers the article lines of the selected transport documents into a work table, then turns that
 * table into a fixed-width text and a zip archive. The calls go in that order:
 * Raccogli_ddt_vettore fills lavoro, Scrivi_file_ddt_vettore copies it to the text file, and
 * Comprimi_file_ddt_vettore archives that file. Struttura_ddt_vettore fixes the record layout the
 * steps share, so its field names must match the names written while gathering. A TableError is
 * caught only while the text is written; raised while gathering, it reaches the caller.
 */
#include "lib/scambio/ddt_vettore.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"
#include "platform/zip/zip_archive.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace vorn {

namespace {

// Rule 1.
QString senzaControlli(QString s)
{
    // The replacement is one for one, so the text keeps its length: a tab between two words
    // becomes a single blank.
    for (QChar &c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
    return s;
}

} // namespace

Nuova_tabella_lavoro Struttura_ddt_vettore(const QString &cartella, const QString &file)
{
    // The four lists are matched by position, so a field added or moved must change in all of
    // them; the widths add up to the 557 characters of a line. QTA, 13 wide with 3 decimals,
    // leaves 9 places before the point.
    return {
        .cartella = cartella,
        .file = file,
        .nomi = {"NUMERO",   "SIGLA",     "DATA",      "MMCC",      "SSSS",      "RAG_SOC",    "DE_AGG1",
                 "DE_AGG2",  "INDIRIZZO", "CAP",       "LOCALITA",  "PROVINCIA", "COD_FISCAL", "COD_PARTIV",
                 "TELEFONO", "DESTI_CON", "INDIR_CON", "LOCAL_CON", "CONSEGNA",  "PORTO",      "NOTE",
                 "ARTICOLO", "DESC",      "IVA",       "QTA",       "COLLI"},
        .tipi = {'N', 'C', 'D', 'N', 'N', 'C', 'C', 'C', 'C', 'C', 'C', 'C', 'C',
                 'C', 'C', 'C', 'C', 'C', 'C', 'C', 'C', 'C', 'C', 'C', 'N', 'N'},
        .larghezze = {6, 3, 8, 4, 4, 30, 30, 30, 40, 5, 40, 2, 16, 16, 15, 30, 60, 60, 20, 15, 35, 20, 45, 4, 13, 6},
        .decimali = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0}};
}

Esito_ddt_vettore Raccogli_ddt_vettore(const Tabelle_ddt_vettore &t, Tabella &lavoro, const Selezione_ddt_vettore &s,
                                       const std::function<bool()> &abbandona,
                                       const std::function<void(int, const QString &)> &testata)
{
    Esito_ddt_vettore esito;
    const int da = s.numero_da > 0 ? s.numero_da : 1, a = s.numero_a > 0 ? s.numero_a : 999999;
    const QDate al = s.al.isValid() ? s.al : QDate(2099, 12, 31);
    const QString sigla = s.sigla.trimmed().toUpper();
    lavoro.Zap();
    t.bolle.SetOrder(5);
    t.bolmov.SetOrder(1);
    t.clienti.SetOrder(1);
    // Soft seek puts the walk on the first document after dal when that very day has none; it is
    // switched off again so that it does not affect later seeks on bolle.
    if (s.dal.isValid()) {
        t.bolle.SetSoftSeek(true);
        t.bolle.Seek(Data_chiave(s.dal));
        t.bolle.SetSoftSeek(false);
    } else {
        t.bolle.GoTop();
    }
    auto testo = [](const Tabella &tab, const char *campo) { return senzaControlli(tab.GetTrimString(campo)); };
    for (; !t.bolle.Eof(); t.bolle.Skip()) {
        const QDate data = t.bolle.GetDate("DATA");
        // The walk runs by date, so the first date past al ends it.
        if (data > al)
            break;
        if (abbandona && abbandona()) {
            esito.abbandonato = true;
            return esito;
        }
        const int numero = t.bolle.GetInteger("NUMERO"), causa = t.bolle.GetInteger("CODCAUSA");
        const int mmcc = t.bolle.GetInteger("MMCC"), ssss = t.bolle.GetInteger("SSSS");
        // The customer is looked up before the causal, number and series are tested, so a missing
        // one is reported for every document read in the date window. The two account fields are
        // compared again on the record the seek found.
        if (!t.clienti.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) ||
            t.clienti.GetInteger("MMCC") != mmcc || t.clienti.GetInteger("SSSS") != ssss) {
            esito.clienti_mancanti << QStringLiteral("ATTENZIONE !\n\nDDT N° ") + QString::number(numero) +
                                          QStringLiteral(" del ") + Data_testo(data) + QStringLiteral(".\n\nCliente ") +
                                          QString::number(mmcc) + QLatin1Char('/') + QString::number(ssss) +
                                          QStringLiteral(" inesistente in archivio.\nDDT non trasferito.");
            if (testata)
                testata(numero, esito.clienti_mancanti.back());
            continue;
        }
        if (testata)
            testata(numero, QString());
        const QString sigla_ddt = t.bolle.GetTrimString("SIGLA").toUpper();
        if (causa != s.causale || numero < da || numero > a || (s.dal.isValid() && data < s.dal) ||
            (!sigla.isEmpty() && sigla_ddt != sigla))
            continue;
        // The record number is kept so that the outer Skip goes on from this document once its
        // lines are done. From here to the end of the loop body the name testata means this
        // number, no longer the callback.
        const uint32_t testata = t.bolle.RecNo();
        const QString chiave = Numero_con_spazi(numero, 6) + Data_chiave(data) + Numero_con_spazi(causa, 3);
        for (bool ok = t.bolmov.Seek(chiave); ok && !t.bolmov.Eof(); t.bolmov.Skip()) {
            if (t.bolmov.GetInteger("NUMERO") != numero || t.bolmov.GetDate("DATA") != data ||
                t.bolmov.GetInteger("CODCAUSA") != causa)
                break;
            // Lines already appended for this document stay in lavoro and are counted in righe;
            // abbandonato tells the caller that the table is partial.
            if (abbandona && abbandona()) {
                esito.abbandonato = true;
                return esito;
            }
            const QString articolo = t.bolmov.GetTrimString("ARTICOLO").toUpper();
            // Only lines of TIPO "A" with an article code are carried; a document without such
            // lines adds nothing to lavoro.
            if (t.bolmov.GetTrimString("TIPO").toUpper() != u"A" || articolo.isEmpty())
                continue;
            lavoro.AppendBlank();
            lavoro.ReplaceDouble("NUMERO", numero);
            lavoro.ReplaceString("SIGLA", senzaControlli(sigla_ddt));
            lavoro.ReplaceDate("DATA", data);
            lavoro.ReplaceDouble("MMCC", mmcc);
            lavoro.ReplaceDouble("SSSS", ssss);
            for (const char *c : {"RAG_SOC", "DE_AGG1", "DE_AGG2", "INDIRIZZO", "CAP", "LOCALITA", "PROVINCIA",
                                  "COD_FISCAL", "COD_PARTIV"})
                lavoro.ReplaceString(c, testo(t.clienti, c));
            lavoro.ReplaceString("TELEFONO", testo(t.clienti, "TELUFF"));
            lavoro.ReplaceString("DESTI_CON", testo(t.bolle, "DESTINATAR"));
            lavoro.ReplaceString("INDIR_CON", testo(t.bolle, "CONS_INDIR"));
            lavoro.ReplaceString("LOCAL_CON", testo(t.bolle, "CONS_LOCAL"));
            for (const char *c : {"CONSEGNA", "PORTO", "NOTE"})
                lavoro.ReplaceString(c, testo(t.bolle, c));
            lavoro.ReplaceString("ARTICOLO", senzaControlli(articolo));
            lavoro.ReplaceString("DESC", testo(t.bolmov, "DESC"));
            lavoro.ReplaceString("IVA", testo(t.bolmov, "IVA").toUpper());
            lavoro.ReplaceDouble("QTA", t.bolmov.GetDouble("QTA"));
            lavoro.ReplaceDouble("COLLI", t.bolmov.GetDouble("COLLI"));
            lavoro.Commit();
            ++esito.righe;
        }
        t.bolle.Go(testata);
    }
    return esito;
}

bool Scrivi_file_ddt_vettore(Tabella &lavoro, const QString &file, QString &errore)
{
    try {
        // Order 0 is the physical order, so the text follows the sequence in which the lines were
        // appended.
        lavoro.SetOrder(0);
        lavoro.CopyFileText(std::filesystem::path(file.toStdString()), TXT_SDF);
    } catch (const TableError &) {
        // A failure halfway may leave a truncated file, which must not be taken for a complete
        // one.
        QFile::remove(file);
        errore = QStringLiteral("ATTENZIONE ! Errore nel salvataggio del file.\n File \"") + file +
                 QStringLiteral("\" non generato. Fine Lavoro.");
        return false;
    }
    return true;
}

bool Comprimi_file_ddt_vettore(const QString &file, const QString &archivio, QString &errore)
{
    zip::ZipWriter w;
    // The chain stops at the first step that fails, and a failed close counts as a failure too.
    // The entry name is fixed, whatever the name and folder of the source file.
    if (!w.create(std::filesystem::path(archivio.toStdString())) ||
        !w.addFile(std::filesystem::path(file.toStdString()), "DDTTRA.TXT") || !w.close()) {
        errore = QStringLiteral("Attenzione ! Errore nella generazione del file DDTTRA.ZIP. Fine Lavoro.");
        return false;
    }
    return true;
}

} // namespace vorn
