/*
 * Turns a saved supplier order into a fixed-width text file. Righe_ordine_ricambi copies the
 * form's line buffer into plain rows, so the later steps no longer touch the tables.
 * Esporta_ordine_ricambi drives the rest: it checks the options and the order, has
 * Componi_ordine_ricambi build the records and the messages for rejected lines, asks for a path
 * and passes the records to Scrivi_file_ordine_ricambi. Text is cleaned before it is measured or
 * padded, since one character must become one byte for the columns to hold.
 */
#include "lib/officina/file_ordine_ricambi.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/righe_lavoro.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/scelta_file.h"
#include "platform/ini/ini_file.h"
#include "platform/table/codepage.h"
#include "platform/table/table_files.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>

namespace vorn {

namespace {

const QString kSezioneArea = QStringLiteral("AREA");
const QString kChiaveArea = QStringLiteral("AREA INVIO");
const QString kSezioneTestata = QStringLiteral("TESTATA");
const QString kChiaveTestata = QStringLiteral("CODICE");
const QString kTitoloOrdineRicambi = QStringLiteral(" Generazione File Ordine Honda ");

// Left-aligned in exactly n characters: cut or padded with blanks.
QString campoOrdineRicambi(const QString &testo, int n)
{
    return testo.left(n).leftJustified(n, QLatin1Char(' '));
}

// Removes blanks at the end only; leading ones are part of the code, so "  AB " becomes "  AB".
QString senzaBlanchiFinali(const QString &testo)
{
    qsizetype n = testo.size();
    while (n > 0 && testo.at(n - 1) == QLatin1Char(' '))
        --n;
    return testo.left(n);
}

QString messaggioScarto(const QString &articolo, const QString &motivo)
{
    return QStringLiteral("ATTENZIONE !\n\nCodice Articolo \"") + articolo + QStringLiteral("\".\n\n") + motivo +
           QStringLiteral("\n\nCodice non esportato.");
}

} // namespace

std::vector<Riga_ordine_ricambi> Righe_ordine_ricambi(Tabella &buffer)
{
    std::vector<Riga_ordine_ricambi> righe;
    // A field the buffer does not have counts as 0, so a buffer without SELEZIONA simply has no
    // selected lines.
    auto num = [&](const char *campo) { return buffer.FieldNum(campo) > 0 ? buffer.GetDouble(campo) : 0.0; };
    Per_ogni_riga_lavoro(buffer, [&] {
        Riga_ordine_ricambi r;
        r.tipo = buffer.GetTrimString("TIPO");
        r.articolo = senzaBlanchiFinali(buffer.GetString("ARTICOLO"));
        r.qtaord = num("QTAORD");
        r.note = senzaBlanchiFinali(buffer.GetString("NOTE"));
        r.selezionata = num("SELEZIONA") == 1;
        // A line counts as deleted either by the table's own deletion mark or by the ELIMINATO
        // field.
        r.eliminata = buffer.IsDeleted() || num("ELIMINATO") == 1;
        righe.push_back(std::move(r));
    });
    return righe;
}

Richiesta_ordine_ricambi Richiesta_ordine_ricambi_salvato(const Tabella &ordfor, Tabella &buffer,
                                                          const QString &concessionario)
{
    return {.numero = ordfor.GetInteger("NUMERO"),
            .data = ordfor.GetDate("DATA"),
            .concessionario = concessionario,
            .righe = Righe_ordine_ricambi(buffer)};
}

QString Codice_concessionario(const QString &customer)
{
    const QString c = customer.trimmed();
    // A code that is too long is dropped whole rather than cut, since its first 9 characters would
    // be a different code.
    return c.size() <= 9 ? c : QString();
}

QString File_opzioni_ordine_ricambi()
{
    const QString cartella = Sessione_corrente().Cartella_programma;
    const auto dir = resolvePath(cartella.toStdString());
    if (const auto trovato = findInFolder(dir, "OrdHonda.ini"))
        return QString::fromStdString(trovato->string());
    // When no such file exists, the path is still returned, so that the export can store the
    // folder there later.
    return QDir(QString::fromStdString(dir.string())).filePath(QStringLiteral("OrdHonda.ini"));
}

Opzioni_ordine_ricambi Leggi_opzioni_ordine_ricambi()
{
    const IniFile ini(File_opzioni_ordine_ricambi().toStdString());
    Opzioni_ordine_ricambi o;
    o.area_invio = ini.readString(kSezioneArea, kChiaveArea).trimmed();
    o.codice_testata = ini.readString(kSezioneTestata, kChiaveTestata).trimmed();
    return o;
}

bool Codice_testata_valido(const QString &codice)
{
    if (codice.size() != 6)
        return false;
    for (const QChar c : codice)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString Nome_file_ordine_ricambi(int numero, const QDate &data)
{
    // Order 123 of 5 March 2024 gives OrderPart_20240305_000123.txt.
    return QStringLiteral("OrderPart_") + data.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_') +
           Numero_con_zeri(numero, 6) + QStringLiteral(".txt");
}

QString Testo_ordine_ricambi(const QString &testo)
{
    QString uscita;
    uscita.reserve(testo.size());
    // Walking whole code points makes a character stored as a surrogate pair one "?" instead of
    // two.
    for (const char32_t u : testo.toUcs4()) {
        if (u > 0xFFFF) {
            uscita += QLatin1Char('?');
            continue;
        }
        const QChar c{char16_t(u)};
        if (c.category() == QChar::Other_Control)
            continue;
        // The encoder answers "?" for a character it lacks, so a real question mark has to be told
        // apart first.
        const bool manca = c != QLatin1Char('?') && unicodeToCodePage(CodePage::Cp1252, char16_t(u)) == '?';
        uscita += manca ? QChar(QLatin1Char('?')) : c;
    }
    return uscita;
}

QString Record_testata_ordine_ricambi(const QString &codice_testata, const QString &concessionario, int numero,
                                      const QDate &data)
{
    // The assertion disappears from release builds; callers must keep to these ranges themselves,
    // or the number outgrows its field and shifts the columns after it.
    Q_ASSERT(numero >= 1 && numero <= 9999999 && data.isValid());
    // The widths add up to 46: 6 + 1 + 9 + 2 + 1 + 2 + 7 + 3 + 15. The year 2024 is written as
    // "24".
    return campoOrdineRicambi(Testo_ordine_ricambi(codice_testata), 6) + QLatin1Char(' ') +
           campoOrdineRicambi(Testo_ordine_ricambi(concessionario), 9) + QStringLiteral("SY") + QLatin1Char('M') +
           Numero_con_zeri(data.year() % 100, 2) + Numero_con_spazi(numero, 7) + QStringLiteral("YX ") + Spazi(15);
}

QString Record_dettaglio_ordine_ricambi(const QString &articolo, int64_t quantita, const QString &note, int progressivo)
{
    Q_ASSERT(quantita >= 0 && quantita <= 9999999 && progressivo >= 1 && progressivo <= 999999);
    // The widths add up to 97: 3 + 15 + 7 + 47 + 12 + 6 + 7.
    return QStringLiteral("821") + campoOrdineRicambi(Testo_ordine_ricambi(articolo), 15) +
           Numero_con_zeri(quantita, 7) + Spazi(47) +
           campoOrdineRicambi(senzaBlanchiFinali(Testo_ordine_ricambi(note)), 12) + Numero_con_spazi(progressivo, 6) +
           Spazi(7);
}

// Puts the header first, then tests each line in turn. A line meets at most one rejection, so it
// yields one record, one message or nothing.
Contenuto_ordine_ricambi Componi_ordine_ricambi(const Richiesta_ordine_ricambi &r, const QString &codice_testata,
                                                bool solo_selezionati)
{
    Contenuto_ordine_ricambi c;
    c.record << Record_testata_ordine_ricambi(codice_testata, r.concessionario, r.numero, r.data);
    int progressivo = 0;
    for (const Riga_ordine_ricambi &riga : r.righe) {
        Togli_messaggio_in_coda();
        const QString codice = senzaBlanchiFinali(riga.articolo);
        // These lines are passed over without a message, because they were not meant for the file;
        // only a line that should have gone out and cannot is reported.
        if (riga.tipo != u"A" || riga.eliminata || codice.trimmed().isEmpty() ||
            (solo_selezionati && !riga.selezionata))
            continue;
        // Measured after cleaning, as the text will stand in the field: 17 characters of which two
        // are tabs still fit.
        if (Testo_ordine_ricambi(codice).size() > 15) {
            c.scarti << QStringLiteral("ATTENZIONE !\n\nCodice Articolo \"") + codice +
                            QStringLiteral("\" superiore di 15 caratteri.\n\nCodice non esportato.");
            continue;
        }
        // The field holds 3 decimals: what lies below them is noise.
        const double qta = std::round(riga.qtaord * 1000.0) / 1000.0;
        // Checked before the conversion to an integer below. 10000000 is refused here, while
        // 9999999.5 passes and is stopped by the whole-number test.
        if (std::trunc(qta) >= 10000000.0) {
            c.scarti << messaggioScarto(codice, QStringLiteral("Laqtà selezionata è superiore a 9999999."));
            continue;
        }
        // The test sees the rounded value: -0.0004 has become zero and is exported as quantity 0.
        if (qta < 0) {
            c.scarti << messaggioScarto(codice, QStringLiteral("La qtà selezionata è negativa."));
            continue;
        }
        // 2.5 is refused, while 2.9999999 was already rounded to 3 and passes.
        if (qta != std::trunc(qta)) {
            c.scarti << messaggioScarto(codice, QStringLiteral("La qtà selezionata non è un numero intero."));
            continue;
        }
        // One more line would need a seventh digit, which the field does not have.
        if (progressivo == 999999) {
            c.scarti << messaggioScarto(codice, QStringLiteral("Superato il numero massimo di righe del file."));
            continue;
        }
        // The counter moves only when a record is really added, which keeps the numbers free of
        // gaps after a rejected line.
        c.record << Record_dettaglio_ordine_ricambi(codice, int64_t(qta), riga.note, ++progressivo);
    }
    return c;
}

bool Scrivi_file_ordine_ricambi(const QString &percorso, const QStringList &record, QString *errore)
{
    QString testo;
    for (const QString &r : record)
        testo += r + QStringLiteral("\r\n");
    const std::string byte = encodeCodePage(CodePage::Cp1252, testo);
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failure before
    // that leaves an existing file as it was.
    QSaveFile file(percorso);
    if (!file.open(QIODevice::WriteOnly) || file.write(byte.data(), qint64(byte.size())) != qint64(byte.size()) ||
        !file.commit()) {
        // The error text is taken before cancelWriting, while it still describes the step that
        // failed.
        if (errore)
            *errore = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

bool Esporta_ordine_ricambi(const Richiesta_ordine_ricambi &r)
{
    const Opzioni_ordine_ricambi opzioni = Leggi_opzioni_ordine_ricambi();
    // Checked before any question is asked, so the user does not choose lines and a path for a
    // file that cannot be made.
    if (!Codice_testata_valido(opzioni.codice_testata)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice di testata del File Ordine Honda non impostato.\n\n"
                                        "Indicare le sei cifre nella chiave CODICE della sezione TESTATA di ") +
                         File_opzioni_ordine_ricambi() + QStringLiteral(".\n\nFile Ordine Honda non generato."));
        return false;
    }
    // The limit is six digits because the file name has six for the number, although the header
    // record has room for seven.
    if (r.numero < 1 || r.numero > 999999 || !r.data.isValid()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! File Ordine Honda non generato."));
        return false;
    }
    // Any answer other than Si exports the unselected lines too.
    const bool solo_selezionati =
        Chiedi_conferma(QStringLiteral("Si vogliono esportare nel File Ordini Honda solo i codici selezionati ?"),
                        kTitoloOrdineRicambi, 292) == Si;
    Contenuto_ordine_ricambi contenuto;
    {
        Clessidra cursore;
        contenuto = Componi_ordine_ricambi(r, opzioni.codice_testata, solo_selezionati);
        for (const QString &m : contenuto.scarti)
            Mostra_messaggio(m);
    }
    // The header is always present, so fewer than two records means that no line was left to
    // export.
    if (contenuto.record.size() < 2) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Articoli da esportare su file Ordini Honda non selezionati."));
        return false;
    }

    const QString nome = Nome_file_ordine_ricambi(r.numero, r.data);
    // Without a remembered folder only the bare file name is proposed.
    const QString proposto = opzioni.area_invio.isEmpty() ? nome : QDir(opzioni.area_invio).filePath(nome);
    const QString file = Scegli_file_salvataggio(kTitoloOrdineRicambi, proposto,
                                                 QStringLiteral("File di Testo (*.txt)"), QStringLiteral("txt"));
    // No file chosen ends the export before the remembered folder is changed.
    if (file.isEmpty())
        return false;

    Clessidra cursore;
    // The folder is only remembered for the next time: a failure to record
    // it does not stop the file.
    IniFile::write(File_opzioni_ordine_ricambi().toStdString(), kSezioneArea, kChiaveArea,
                   Cartella_senza_separatore(QFileInfo(file).absolutePath()));
    if (!Scrivi_file_ordine_ricambi(file, contenuto.record, nullptr)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! File Ordine Honda non generato."));
        return false;
    }
    return true;
}

} // namespace vorn
