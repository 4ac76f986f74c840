/*
 * Works out where a document's PDF copy or e-invoice file belongs, making the missing folders on
 * request, and finds or names files there. The path is built from the session's area and company,
 * the date and the kind, then walked from the top, each level being matched whatever its case.
 * Both public folder routines share that walk and differ in the levels between year and month. An
 * empty string means that no folder can be used, and callers must test for it.
 */
#include "lib/documenti/cartelle_documenti.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_files.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace vorn {

namespace {

// A value used as one folder level must not lead elsewhere, so separators, a colon, a lone dot and
// any ".." are refused, even inside a longer name such as "A..B". An empty value is refused too.
bool nomeSicuro(const QString &nome)
{
    return !nome.isEmpty() && !nome.contains(u'/') && !nome.contains(u'\\') && !nome.contains(QStringLiteral("..")) &&
           !nome.contains(u':') && nome != u".";
}

// The first identifier the company has, "" when it has none.
QString identificativoDitta()
{
    // The log-in keeps the VAT number and tax code with their captions.
    auto senza = [](const QString &v, const QString &didascalia) {
        // The caption is matched whatever its case: "p.iva 123" gives "123". A value without it is
        // kept whole.
        const QString t = v.trimmed();
        return t.startsWith(didascalia, Qt::CaseInsensitive) ? t.mid(didascalia.size()).trimmed() : t;
    };
    for (const QString &v : {senza(Sessione_corrente().Partita_iva_ditta, QStringLiteral("P.IVA ")),
                             senza(Sessione_corrente().Codice_fiscale_ditta, QStringLiteral("Codice Fiscale ")),
                             Sessione_corrente().Identificativo_fiscale_ditta}) {
        const QString t = v.trimmed();
        if (!t.isEmpty())
            return t;
    }
    return {};
}

} // namespace

QString Identificativo_cartella_ditta()
{
    const QString t = identificativoDitta();
    // Empty both for a company without identifier and for one whose identifier cannot name a
    // folder; cartellaMese tells the two apart.
    return nomeSicuro(t) ? t : QString();
}

namespace {

// <Area_xmlpdf>/<company>/<year>/<livelli>/<month>, made when missing
// level by level with "ALLEGATI" inside the new month; a level that cannot
// be made is told (PDF or XML wording) with the path reached.
QString cartellaMese(const QDate &data, const QStringList &livelli, bool solo_ricerca)
{
    const QString base = Cartella_senza_separatore(Sessione_corrente().Area_xmlpdf);
    // The area itself is never created: when it is missing, or the date is invalid, the answer is
    // empty without a message.
    if (base.isEmpty() || !QFileInfo(base).isDir() || !data.isValid())
        return {};
    // A company with no identifier keeps its years right under the area.
    const QString ditta = Identificativo_cartella_ditta();
    // An identifier that exists but was refused stops here; going on would put this company's
    // years right under the area, as if it had none.
    if (ditta.isEmpty() && !identificativoDitta().isEmpty())
        return {};
    // For company X, a date in 2024 and the levels PDF and DDT this gives X/2024/PDF/DDT and then
    // the month's name.
    const QStringList tutti = (ditta.isEmpty() ? QStringList() : QStringList{ditta}) +
                              QStringList{QString::number(data.year())} + livelli +
                              QStringList{Nome_mese(data.month())};
    const QString cartella = QDir(base).filePath(tutti.join(u'/'));
    // Quick way out when the path exists exactly as spelled; otherwise the levels are walked one
    // by one.
    if (QFileInfo(cartella).isDir())
        return cartella;
    auto crea = [&livelli](const QString &percorso) {
        // mkdir makes a single level and needs its parent, which the walk from the top down
        // provides. The first of livelli picks the wording of the message.
        if (QDir().mkdir(percorso))
            return true;
        const QString p = QDir::toNativeSeparators(percorso);
        if (livelli.value(0) == u"XML")
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di creazione della cartella dei Documenti in "
                                            "XML\n\n") +
                             p +
                             QStringLiteral("\n\nL'errore non permette di generare il Documento Elettronico XML\ne "
                                            "se selezionato l'invio della Email."));
        else
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di creazione della cartella dei Documenti in "
                                            "PDF\n\n") +
                             p +
                             QStringLiteral("\n\nL'errore non permette di generare il file di stampa, "
                                            "l'eventuale\nFattura Elettronica XML e se selezionato l'invio della "
                                            "Email."));
        return false;
    };
    // Each level found whatever its case; the missing ones made, and
    // ALLEGATI inside a new month.
    QString raggiunta = base;
    // The month is the last level, so if any level was made the month is new as well and gets its
    // ALLEGATI.
    bool creata = false;
    for (const QString &livello : tutti) {
        // The name found on disk is carried on, not the one asked for, so a folder spelled in
        // another case is used and not doubled. A plain file of that name does not count as the
        // level.
        const auto trovata = findInFolder(raggiunta.toStdString(), livello.toStdString());
        if (trovata && QFileInfo(QString::fromStdString(trovata->string())).isDir()) {
            raggiunta = QString::fromStdString(trovata->string());
            continue;
        }
        // A search creates nothing and shows nothing for a missing level.
        if (solo_ricerca)
            return {};
        raggiunta = QDir(raggiunta).filePath(livello);
        creata = true;
        if (!crea(raggiunta))
            return {};
    }
    if (creata && !crea(QDir(raggiunta).filePath(QStringLiteral("ALLEGATI"))))
        return {};
    return raggiunta;
}

} // namespace

QString Cartella_documenti(const QDate &data, const QString &tipo, bool solo_ricerca)
{
    // tipo becomes a folder level, so it passes the same test as the company's identifier.
    if (!nomeSicuro(tipo))
        return {};
    return cartellaMese(data, {QStringLiteral("PDF"), tipo}, solo_ricerca);
}

QString Cartella_documenti_xml(const QDate &data, bool solo_ricerca)
{
    return cartellaMese(data, {QStringLiteral("XML")}, solo_ricerca);
}

QString File_in_cartella(const QString &cartella, const QString &nome)
{
    if (cartella.isEmpty() || nome.isEmpty())
        return {};
    const auto f = findInFolder(cartella.toStdString(), nome.toStdString());
    return f ? QString::fromStdString(f->string()) : QString();
}

QString Nome_file_xml_fattura(Tabella &ditta, const QString &sigla)
{
    // The company table is left on its first record. Only the first five characters of the trimmed
    // sigla enter the name, so "ABCDEFG" gives "ABCDE".
    ditta.Refresh();
    ditta.GoTop();
    return QStringLiteral("IT") + Campo_maiuscolo(ditta, "DI_CODFITR") + QStringLiteral("_") + sigla.trimmed().left(5) +
           QStringLiteral(".xml");
}

} // namespace vorn
