#include "lib/anagrafiche/giacenze_negozi.h"

#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "platform/ini/ini_file.h"
#include "platform/webdb/webdb.h"

#include <QDir>

#include <vector>

namespace vorn {

namespace {

constexpr int kCodiciPerIstruzione = 500;

} // namespace

Impostazioni_ordini_web Leggi_impostazioni_ordini_web()
{
    return Leggi_impostazioni_ordini_web(std::filesystem::path(QDir(Sessione_corrente().Cartella_programma)
                                                                   .filePath(QStringLiteral("CONTROLLI/ORDINIWEB.ini"))
                                                                   .toStdString()));
}

Impostazioni_ordini_web Leggi_impostazioni_ordini_web(const std::filesystem::path &file)
{
    Impostazioni_ordini_web imp;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return imp;
    IniFile ini;
    if (!ini.load(file))
        return imp;
    const QString S = QStringLiteral("DATI");
    imp.provider = ini.readString(S, QStringLiteral("PROVIDER"));
    imp.server = ini.readString(S, QStringLiteral("SERVER"));
    imp.porta = ini.readInteger(S, QStringLiteral("PORT"), 0);
    imp.utente = ini.readString(S, QStringLiteral("USERNAME"));
    imp.password = Leggi_password_salvata(ini.readString(S, QStringLiteral("PASSWORD")), Forma_password::Chiaro);
    imp.database = ini.readString(S, QStringLiteral("DATABASE"));
    imp.negozio = ini.readInteger(S, QStringLiteral("NEGOZIO"), 0);
    for (int i = 0; i < 6; ++i)
        imp.nomi_negozi[size_t(i)] = ini.readString(S, QStringLiteral("DNEG") + QString::number(i + 1));
    return imp;
}

int Negozio_lista(const Impostazioni_ordini_web &imp)
{
    return imp.negozio >= 1 && imp.negozio <= 6 ? imp.negozio : 0;
}

std::array<Colonna_negozio, 5> Colonne_negozi(const Impostazioni_ordini_web &imp)
{
    std::array<Colonna_negozio, 5> colonne;
    for (auto &c : colonne)
        c.nome = QStringLiteral("inutilizzato");
    const int mio = Negozio_lista(imp);
    if (mio == 0)
        return colonne;
    size_t k = 0;
    for (int s = 1; s <= 6; ++s) {
        if (s == mio)
            continue;
        Colonna_negozio &c = colonne[k++];
        c.negozio = s;
        c.nome = imp.nomi_negozi[size_t(s - 1)];
        c.campo = s == 1 ? QStringLiteral("GIACENZA") : QStringLiteral("GIACENZA_") + QString::number(s - 1);
    }
    return colonne;
}

webdb::Connection &Connessione_ordini_web()
{
    static webdb::Connection connessione;
    return connessione;
}

bool Ordini_web_collegato()
{
    return Connessione_ordini_web().isOpen();
}

void Chiudi_ordini_web()
{
    Connessione_ordini_web().close();
}

webdb::Settings Impostazioni_connessione_web(const Impostazioni_ordini_web &imp)
{
    webdb::Settings s;
    s.host = imp.server;
    s.port = imp.porta;
    s.user = imp.utente;
    s.password = imp.password;
    s.database = imp.database;
    s.connectTimeoutSec = 10;
    s.readTimeoutSec = 10;
    s.writeTimeoutSec = 10;
    return s;
}

bool Collega_ordini_web(const Impostazioni_ordini_web &imp, bool messaggi, QString *errore)
{
    webdb::Connection &c = Connessione_ordini_web();
    if (c.isOpen())
        return true;
    QString err;
    const bool ok = c.open(Impostazioni_connessione_web(imp), &err);
    if (errore)
        *errore = err;
    if (messaggi)
        Mostra_messaggio(ok ? QStringLiteral("ATTENZIONE !\n\nCollegamento al Server abilitato.")
                            : QStringLiteral("ATTENZIONE !\n\nERRORE DI COLLEGAMENTO AL SERVER.\n\nspecifiche :\n\n") +
                                  err);
    return ok;
}

Giacenze_negozi Leggi_giacenze_negozi(const Impostazioni_ordini_web &imp, const QStringList &codici, QString *errore)
{
    Giacenze_negozi risultato;
    if (Negozio_lista(imp) == 0)
        return risultato;
    QStringList richiesti;
    for (const QString &c : codici) {
        const QString k = c.trimmed().toUpper();
        if (!k.isEmpty() && !richiesti.contains(k))
            richiesti << k;
    }
    if (richiesti.isEmpty() || !Collega_ordini_web(imp, false))
        return risultato;

    const auto colonne = Colonne_negozi(imp);
    QString campi = QStringLiteral("CODICE");
    for (const auto &c : colonne)
        campi += QStringLiteral(", ") + c.campo;
    QHash<QString, int> righe;
    for (qsizetype da = 0; da < richiesti.size(); da += kCodiciPerIstruzione) {
        const QStringList parte = richiesti.mid(da, kCodiciPerIstruzione);
        std::vector<QVariant> parametri;
        parametri.reserve(size_t(parte.size()));
        QStringList segni;
        for (const QString &c : parte) {
            parametri.emplace_back(c);
            segni << QStringLiteral("?");
        }
        webdb::Result r;
        if (!Connessione_ordini_web().exec(QStringLiteral("SELECT ") + campi +
                                               QStringLiteral(" FROM ARTICOLI WHERE CODICE IN (") +
                                               segni.join(QStringLiteral(", ")) + QStringLiteral(")"),
                                           parametri, r, errore))
            continue;
        for (const auto &riga : r.rows) {
            if (riga.size() < 6)
                continue;
            const QString k = riga[0].toString().trimmed().toUpper();
            if (!parte.contains(k))
                continue;
            std::array<double, 5> valori{};
            for (size_t i = 0; i < 5; ++i)
                valori[i] = riga[i + 1].toDouble();
            if (++righe[k] == 1)
                risultato.insert(k, valori);
            else
                risultato.remove(k);
        }
    }
    return risultato;
}

QString Testo_giacenza_negozio(double valore, bool senza_zeri)
{
    return Formatta_picture(valore,
                            {.picture = QStringLiteral("@ZE 999.999.999,999"), .decimali = 3, .strip = senza_zeri});
}

} // namespace vorn
