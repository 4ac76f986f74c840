// The packing list of the focused document of a list by number.

#include "reports/per_numero/lista_numero.h"
#include "selezioni/lista_selezione.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/scrittori/packing_list.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/services.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace vorn {

namespace {

// Reads a cell by field name. A column the list does not have, or a row shorter than expected,
// gives an empty string, which the callers' toInt then turns into 0.
QString cellaPacking(const Lista_selezione &l, const ui::RowsetModel::Row &r, const char *campo)
{
    const int c = l.Colonna(QString::fromLatin1(campo));
    return c >= 0 && size_t(c) < r.values.size() ? r.values[size_t(c)].toString() : QString();
}

// The customer block under "Spett.le": name, the two extra lines when not
// blank (those three bold), address, postal line.
QStringList bloccoClientePacking(const QString &clienti, int mmcc, int ssss, int &grassetto)
{
    // Cleared before the early returns, so a customer that cannot be read leaves no bold lines
    // along with the empty block.
    grassetto = 0;
    // An account needs both of its parts; with either at zero or below there is no customer to
    // look up and no connection is opened.
    if (mmcc <= 0 || ssss <= 0)
        return {};
    SqlConnection c;
    Prepara_connessione_archivi(c);
    SqlRowSet r;
    // Connecting, opening and moving to the first row run in this order and stop at the first
    // failure. Each failure gives an empty block without a message, and the caller still writes
    // the workbook.
    if (!c.connect() ||
        !c.open(QStringLiteral("SELECT RAG_SOC,DE_AGG1,DE_AGG2,INDIRIZZO,CAP,LOCALITA,PROVINCIA FROM ") + clienti +
                    QStringLiteral(" WHERE MMCC=? AND SSSS=?"),
                r, {SqlValue::integer(mmcc), SqlValue::integer(ssss)}) ||
        !r.first())
        return {};
    auto t = [&r](const char *f) { return r.getString(f).trimmed(); };
    // The name goes in even when blank, so the bold count runs from 1 to 3. With DE_AGG1 blank and
    // DE_AGG2 filled, the block starts with two lines and the count is 2.
    QStringList b{t("RAG_SOC")};
    for (const char *f : {"DE_AGG1", "DE_AGG2"})
        if (!t(f).isEmpty())
            b << t(f);
    grassetto = int(b.size());
    // The postal code and its blank with the leading blanks dropped.
    QString cap = r.getString("CAP") + QLatin1Char(' ');
    // The pattern matches the first non-blank character or else the end of the text, so an index
    // is found in either case. "  20100 " becomes "20100 ", while a blank code is removed whole,
    // its added blank included, and the postal line starts with the town.
    cap.remove(0, cap.indexOf(QRegularExpression(QStringLiteral("\\S|$"))));
    b << t("INDIRIZZO") << cap + t("LOCALITA") + QLatin1Char(' ') + t("PROVINCIA");
    return b;
}

} // namespace

QString File_packing_list()
{
    return QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("Packinglist.ini"));
}

// Runs in stages: identify the document from the focused row, ask for confirmation, read its
// lines, ask for a file name, write the workbook and store the folder. The row's cells are copied
// into locals before the confirmation, so the row pointer is not used again once a dialog has been
// shown.
void Lista_numero::TB_PLISTClick()
{
    const Impostazioni_numero::Packing &pk = m_num.packing;
    const ui::RowsetModel::Row *riga = Riga_focalizzata();
    if (!TB_PLIST || !Lista())
        return;
    if (!riga) {
        // A group row is no document: it names none to build the list of,
        // so the user is told to pick one rather than get an empty workbook.
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSelezionare un documento della lista."));
        return;
    }
    const Lista_selezione &l = *Lista();
    const int numero = cellaPacking(l, *riga, "NUMERO").toInt();
    const int c_data = l.Colonna(QStringLiteral("DATA"));
    const QDate data = c_data >= 0 ? riga->values[size_t(c_data)].toDate() : QDate();
    const int causale = cellaPacking(l, *riga, "CODCAUSA").toInt();
    const int mmcc = cellaPacking(l, *riga, "MMCC").toInt(), ssss = cellaPacking(l, *riga, "SSSS").toInt();
    const QString testo_data = data.toString(QStringLiteral("dd.MM.yyyy"));
    // The second button, No, is the default, so pressing Enter by habit does not start the run.
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nGenerazione Packing List del documento n° ") +
                            QString::number(numero) + QStringLiteral(" del ") + testo_data +
                            QStringLiteral(".\n\nConfermi ?"),
                        QStringLiteral(" Packing List "), ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) != Si)
        return;

    // Both panels are left empty at the end of the run.
    Barra()->mostra(QString(), 0);
    Barra()->mostra(QString(), 1);
    Stato_barra stato(Barra());
    std::vector<Riga_packing> righe;
    {
        // The inner block ends the hourglass, the rowset and the connection before the save dialog
        // opens; only the collected lines outlive it.
        Clessidra cursore;
        stato.mostra(QStringLiteral(" Selezione dati in corso ..."), QStringLiteral(""),
                     QStringLiteral(" Selezione dati in corso ..."));
        // The lines of the year the document is listed in.
        SqlConnection c;
        Prepara_connessione_archivi(c);
        SqlRowSet r;
        // Table names and the amount column come from the settings and are joined into the text,
        // while number, date and causal travel as parameters. The outer join keeps lines whose
        // article is not in ARTICOLI, with TROVATO null for them. Sorting by PACCO first keeps the
        // lines of one package together.
        const QString sql =
            QStringLiteral("SELECT M.ARTICOLO,M.[DESC] AS DESCART,M.QTA,M.PACCO,M.") + pk.importo +
            QStringLiteral(" AS IMPXFAT,A.PESONETTO,A.UBICAZIONE,A.GRUPPO,A.CODICE AS TROVATO FROM ") +
            Tabella_sql(pk.righe) + QStringLiteral(" M LEFT OUTER JOIN ") + Tabella_sql(QStringLiteral("ARTICOLI")) +
            QStringLiteral(" A ON (M.ARTICOLO=A.CODICE) WHERE M.NUMERO=? AND M.DATA=? AND M.CODCAUSA=? AND "
                           "M.TIPO='A' ORDER BY M.PACCO,M.ARTICOLO");
        if (!c.connect() ||
            !c.open(sql, r, {SqlValue::integer(numero), SqlValue::date(data), SqlValue::integer(causale)})) {
            stato.ripristina();
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE ! Tabelle utilizzate in esclusivo da altri utenti. Impossibile proseguire"));
            return;
        }
        // A line counts as having an article when TROVATO is not null, or in any case when
        // peso_zero is set. An unknown article is therefore still listed, but flagged false unless
        // peso_zero says otherwise.
        for (bool ok = r.first(); ok; ok = r.next())
            righe.push_back({.articolo = r.getString("ARTICOLO").trimmed(),
                             .descrizione = r.getString("DESCART").trimmed(),
                             .quantita = r.getDouble("QTA"),
                             .importo = r.getDouble("IMPXFAT"),
                             .con_articolo = pk.peso_zero || !r.isNull("TROVATO"),
                             .peso = r.getDouble("PESONETTO"),
                             .doganale = r.getString("GRUPPO").trimmed(),
                             .pacco = int(r.getInteger("PACCO"))});
    }
    stato.ripristina();
    if (righe.empty()) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE !\n\nDocumento senza dettagli utili per la generazione del Packing List."));
        return;
    }

    const QString ini = File_packing_list();
    const Impostazioni_packing imp = Leggi_impostazioni_packing(ini);
    const QString proposto = pk.nome + QString::number(numero);
    // Filled in by the dialog with the filter chosen, counted from 1: 1 is xlsx and 2 is xls, in
    // the order of the filter text.
    int filtro = 1;
    const QString scelto =
        ui::fileDialogs()
            .saveFile(QString(), imp.area.isEmpty() ? proposto : QDir(imp.area).filePath(proposto),
                      QStringLiteral("Cartella di lavoro Excel (*.xlsx);;Cartella di lavoro Excel 97 . 2003 (*.xls)"),
                      &filtro)
            .trimmed();
    // An empty result means the dialog was cancelled. A name made only of an extension, such as
    // ".xlsx", has an empty base name and ends the run too.
    if (scelto.isEmpty() || QFileInfo(scelto).completeBaseName().trimmed().isEmpty())
        return;
    const QFileInfo fi(scelto);
    // The extension follows the chosen filter and not the typed one: "lista.xls" with filter 1 is
    // written as "lista.xlsx".
    const QString base = fi.suffix().isEmpty() ? fi.filePath() : fi.path() + QLatin1Char('/') + fi.completeBaseName();
    const QString file = base + (filtro == 2 ? QStringLiteral(".xls") : QStringLiteral(".xlsx"));

    // The lines are moved into the document, so righe must not be read after this point.
    Documento_packing doc{.numero = numero, .data = testo_data, .righe = std::move(righe), .larghezze = pk.larghezze};
    // The call also fills doc.righe_grassetto through its last argument, so block and bold count
    // come from the same read.
    doc.cliente = bloccoClientePacking(Tabella_sql(QStringLiteral("CLIENTI")), mmcc, ssss, doc.righe_grassetto);
    QString errore;
    bool scritto = false;
    {
        Operazione_lunga op(Barra(), QStringLiteral(" Export Dati "));
        op.mostra(QStringLiteral(" Generazione file Excel in corso ..."), 0);
        // The callback reports progress and returns false once the user has abandoned the
        // operation, which is how the writer learns that it should stop.
        scritto = Scrivi_packing_list(imp, doc, file, errore, [&op](int i, int n) {
            op.progresso(i, n);
            return !op.abbandonato();
        });
    }
    stato.ripristina();
    if (scritto || !errore.isEmpty()) { // an empty errore: abandoned on Esc
        if (!scritto)
            Mostra_messaggio(errore);
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Export dei dati in Excel terminato."));
    }
    // The folder of the file chosen, for the next run.
    if (!Scrivi_area_packing(ini, QFileInfo(file).absolutePath(), errore))
        Mostra_messaggio(errore);
}

} // namespace vorn
