#include "lib/stampa/corpo_html.h"

#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vorn {

namespace {

const QString kImpostazione =
    QStringLiteral("ATTENZIONE !\n\nNel file HTML esiste un errore di impostazione.\n\nImpossibile generare il corpo "
                   "del messaggio.\n\nImpossibile proseguire.");

// Picture name as the body names it: upper case, "%20" as blanks, "\" as separator.
QString nomeImmagine(const QString &s)
{
    QString n = s.toUpper();
    n.replace(QStringLiteral("%20"), QStringLiteral(" "));
    n.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return n;
}

QString nomeNudo(const QString &n)
{
    const int i = int(n.lastIndexOf(QLatin1Char('\\')));
    return i < 0 ? n : n.mid(i + 1);
}

// Windows-style relative name to a path on this system.
QString percorso(const QString &n)
{
    QString p = n;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

// Case-insensitive existence: the body upper-cases names, the disk may not.
QString trovaFile(const QString &nome)
{
    const QString p = percorso(nome);
    if (QFileInfo::exists(p))
        return p;
    const QFileInfo fi(p);
    QString cartella = fi.path();
    if (!QFileInfo(cartella).isDir()) {
        // Folder parts may differ in case as well: resolve them one by one.
        const QStringList parti = p.split(QLatin1Char('/'));
        QString cur = p.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
        for (int i = 0; i + 1 < parti.size(); ++i) {
            if (parti[i].isEmpty())
                continue;
            const QString prova = cur.isEmpty() ? parti[i] : QDir(cur).filePath(parti[i]);
            if (QFileInfo(prova).isDir()) {
                cur = prova;
                continue;
            }
            bool ok = false;
            const QDir d(cur.isEmpty() ? QStringLiteral(".") : cur);
            for (const QString &e : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                if (e.compare(parti[i], Qt::CaseInsensitive) == 0) {
                    cur = d.filePath(e);
                    ok = true;
                    break;
                }
            if (!ok)
                return {};
        }
        cartella = cur;
    }
    const QDir d(cartella);
    for (const QString &e : d.entryList(QDir::Files))
        if (e.compare(fi.fileName(), Qt::CaseInsensitive) == 0)
            return d.filePath(e);
    return {};
}

} // namespace

bool Controllo_corpo_html(const QString &file, QString &corpo, int &immagini, QStringList &elenco,
                          Avanzamento *avanzamento, const QString &prefisso)
{
    const QString nome = file.trimmed();
    if (!QFileInfo::exists(nome)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFile Html : ") + nome +
                         QStringLiteral("\n\nIl file per la generazione del corpo del messaggio è inesistente."));
        return false;
    }
    const bool semplice = !avanzamento || avanzamento->pannelli() < 2;
    QString vecchi[2];
    if (avanzamento) {
        vecchi[0] = avanzamento->testo(semplice ? -1 : 0);
        vecchi[1] = semplice ? QString() : avanzamento->testo(1);
    }
    Operazione_lunga op(avanzamento, QStringLiteral(" Verifica "), true);
    op.domanda(QStringLiteral("ATTENZIONE !\n\nVerifica file HTML. Si vuole abbandonare ?"));
    if (semplice) {
        op.mostra(QStringLiteral(" Verifica impostazione Html in corso ..."));
    } else {
        op.mostra(QStringLiteral(" Verifica impostazione Html"), 0);
        op.mostra(QStringLiteral("Attendere ..."), 1);
    }
    auto fine = [&](bool esito) {
        if (avanzamento) {
            if (semplice) {
                avanzamento->mostra(vecchi[0]);
            } else {
                avanzamento->mostra(vecchi[0], 0);
                avanzamento->mostra(vecchi[1], 1);
            }
        }
        return esito;
    };

    corpo.clear();
    immagini = 0;
    elenco.clear();
    QFile f(nome);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFile Html : ") + nome +
                         QStringLiteral("\n\nIl file per la generazione del corpo del messaggio è inesistente."));
        return fine(false);
    }
    const QByteArray raw = f.readAll();
    QString testo = QString::fromUtf8(raw);
    if (testo.contains(QChar::ReplacementCharacter))
        testo = QString::fromLatin1(raw); // word processors often save Windows-1252
    QStringList righe = testo.split(QLatin1Char('\n'));
    if (!righe.isEmpty() && righe.back().isEmpty())
        righe.removeLast();
    testo = righe.join(QStringLiteral("\r\n"));
    const QString cartella = QFileInfo(nome).absolutePath() + QLatin1Char('/');

    QString alto = testo.toUpper();
    const int t1 = int(alto.indexOf(QLatin1String("<TITLE>")));
    const int t2 = int(alto.indexOf(QLatin1String("</TITLE>")));
    if (t1 >= 0 && t2 >= 0 && t2 >= t1) {
        testo.replace(t1, t2 + 8 - t1, QStringLiteral("<TITLE></TITLE>"));
        alto = testo.toUpper();
    }

    int pos = 0;
    // The quotes of the value from pos (the text up to the opening one goes
    // into corpo); false, shown, when one is missing.
    auto virgolette = [&](int &q1, int &q2) {
        q1 = int(testo.indexOf(QLatin1Char('"'), pos));
        if (q1 < 0) {
            Mostra_messaggio(kImpostazione);
            return false;
        }
        corpo += testo.mid(pos, q1 + 1 - pos);
        q2 = int(testo.indexOf(QLatin1Char('"'), q1 + 1));
        if (q2 < 0) {
            Mostra_messaggio(kImpostazione);
            return false;
        }
        return true;
    };

    // First pass: IMG tags.
    while (true) {
        if (op.abbandonato())
            return fine(false);
        const int tag = int(alto.indexOf(QLatin1String("<IMG "), pos));
        if (tag < 0) {
            corpo += testo.mid(pos);
            break;
        }
        corpo += testo.mid(pos, tag - pos);
        pos = tag;
        const int src = int(alto.indexOf(QLatin1String("SRC"), pos));
        if (src < 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNel file HTML esiste un errore di collegamento ad un "
                                            "file immagine.\n\nImpossibile generare il corpo del "
                                            "messaggio.\n\nImpossibile proseguire."));
            return fine(false);
        }
        corpo += testo.mid(pos, src - pos);
        pos = src;
        int q1 = 0, q2 = 0;
        if (!virgolette(q1, q2))
            return fine(false);
        const QString immagine = nomeImmagine(testo.mid(q1 + 1, q2 - q1 - 1));
        corpo += QStringLiteral("cid:") + nomeNudo(immagine);
        pos = q2;
        // Pictures come from the template's own folder (and its sub-folders) only.
        const bool interna = !immagine.contains(QStringLiteral("..")) && !immagine.contains(QLatin1Char(':')) &&
                             !immagine.startsWith(QLatin1Char('\\')) && !immagine.startsWith(QLatin1Char('/'));
        const QString trovato = interna ? trovaFile(cartella + immagine) : QString();
        if (trovato.isEmpty()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNel file HTML esiste un collegamento ad un file "
                                            "immagine\ninesistente.\n\nFile immagine : ") +
                             immagine + QStringLiteral("\n\n") +
                             QStringLiteral("Impossibile generare il corpo del messaggio.") + QStringLiteral("\n\n") +
                             QStringLiteral("Impossibile proseguire."));
            return fine(false);
        }
        if (immagini >= Massimo_immagini_html) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl file HTML contiene più di %1 immagini.\n\n"
                                            "Impossibile generare il corpo del messaggio.\n\nImpossibile proseguire.")
                                 .arg(Massimo_immagini_html));
            return fine(false);
        }
        elenco << trovato;
        ++immagini;
    }

    // Second pass: picture data of word-processor markup.
    testo = corpo;
    alto = testo.toUpper();
    corpo.clear();
    pos = 0;
    while (true) {
        if (op.abbandonato())
            return fine(false);
        const int at = int(alto.indexOf(QLatin1String("IMAGEDATA SRC"), pos));
        if (at < 0) {
            corpo += testo.mid(pos);
            break;
        }
        corpo += testo.mid(pos, at - pos);
        pos = at;
        int q1 = 0, q2 = 0;
        if (!virgolette(q1, q2))
            return fine(false);
        corpo += prefisso + nomeNudo(nomeImmagine(testo.mid(q1 + 1, q2 - q1 - 1)));
        pos = q2;
    }
    return fine(true);
}

} // namespace vorn
