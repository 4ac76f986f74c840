/*
 * Computes the supplement commission of an agent's documents and maintains the band table behind
 * it. Apri_scaglioni opens S_SUPPRO, Record_scaglioni finds a price list's row and
 * Leggi_riga_scaglioni copies the current record into a Riga_scaglioni. Progressivo_scaglioni
 * takes the documents of one group in order, carries the running turnover along and hands the span
 * covered to Dividi_scaglioni. Inizia must be called between groups, or the next one starts on the
 * turnover and marks of the last. Scrivi_scaglione changes one field through
 * Scrivi_record_bloccato.
 */
#include "lib/provvigioni/scaglioni.h"
#include "lib/provvigioni/scrittura_record.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <set>

namespace vorn {

Supplemento_documento Dividi_scaglioni(const Riga_scaglioni &r, double l, double h, double t)
{
    Supplemento_documento s;
    const bool nota = t < 0;
    std::array<double, 5> w{};
    for (int k = 0; k < 5; ++k)
        w[k] = r.fine[k] - r.inizio[k];
    int inizio = -1;
    // A band whose end equals l is accepted: its capacity is then 0 and the document passes whole
    // to the following bands. A width of 0 or less means a band not in use.
    for (int k = 0; k < 5 && inizio < 0; ++k)
        if (w[k] > 0 && r.fine[k] >= l)
            inizio = k;
    if (inizio >= 0) {
        double resto = 0;
        if (h > r.inizio[inizio]) {
            // Bands 0-1000 and 1000-3000, l 800, h 1500, t 700: the start band takes min(200,
            // 1000) = 200 and the next one 500. With a single band 1000-2000, l 200, h 1300, t
            // 1100, the 800 below it is taken off and 300 remains.
            resto = std::fabs(t) - std::max(r.inizio[inizio] - l, 0.0);
            if (nota)
                resto = std::fabs(resto);
            const double capienza = std::min(r.fine[inizio] - l, w[inizio]);
            s.parti[inizio] = std::min(capienza, resto);
            resto -= s.parti[inizio];
        }
        for (int k = inizio + 1; k < 5; ++k)
            if (resto > 0 && w[k] > 0) {
                s.parti[k] = std::min(w[k], resto);
                resto -= s.parti[k];
            }
        if (nota)
            for (double &p : s.parti)
                p = -p;
    }
    double fatcal = 0, procal = 0;
    for (int k = 0; k < 5; ++k) {
        fatcal += s.parti[k];
        procal += Calcola_percentuale(2, s.parti[k], r.percentuale[k]);
    }
    s.fatcal = Arrotonda(2, fatcal);
    s.procal = procal;
    // Guards the division: a document with no part in the bands or no supplement keeps percal 0.
    // Parts earning 4 and 15 on 700 give 1900 / 700 = 2.714...
    if (s.fatcal != 0 && s.procal != 0)
        s.percal = s.fatcal < 0 ? -(s.procal * 100 / s.fatcal) : s.procal * 100 / s.fatcal;
    return s;
}

void Progressivo_scaglioni::Inizia()
{
    m_fatturato = 0;
    m_segni.fill(true);
}

Progressivo_scaglioni::Esito Progressivo_scaglioni::Documento(const Riga_scaglioni &r, double t)
{
    Esito e;
    const double p0 = m_fatturato;
    const double p1 = Arrotonda(2, p0 + t);
    m_fatturato = p1;
    e.progressivo = p1;
    // A credit note runs the turnover down, so p1 is the lower end: 1500 with t -600 gives l 900
    // and h 1500.
    e.supplemento = t < 0 ? Dividi_scaglioni(r, p1, p0, t) : Dividi_scaglioni(r, p0, p1, t);
    // A band includes its end but not its start, so 1000 still belongs to 0-1000. Resetting the
    // marks before clearing this one lets a band be marked again after the turnover has entered
    // another: on bands 0-1000 and 1000-3000, turnovers of 800, 1500, 1700 and 900 give 1, 1, 0
    // and 2.
    for (int k = 0; k < 5; ++k)
        if (m_segni[k] && r.inizio[k] < p1 && p1 <= r.fine[k]) {
            e.oksca = t < 0 ? 2 : 1;
            m_segni.fill(true);
            m_segni[k] = false;
        }
    return e;
}

Riga_scaglioni Leggi_riga_scaglioni(const Tabella &s)
{
    Riga_scaglioni r;
    r.nome = s.GetTrimString("NOME");
    for (int k = 0; k < 5; ++k) {
        const std::string n = std::to_string(k + 1);
        r.inizio[k] = s.GetDouble("FAT_INI_" + n);
        r.fine[k] = s.GetDouble("FAT_FIN_" + n);
        r.percentuale[k] = s.GetDouble("SUPPRO_" + n);
    }
    return r;
}

bool Apri_scaglioni(Tabella &s, const QString &area_agenti)
{
    const QString file = QDir(area_agenti).filePath(QStringLiteral("S_SUPPRO.DBF"));
    if (!QFileInfo::exists(file)) {
        Nuova_tabella_lavoro n;
        n.cartella = area_agenti;
        n.file = QStringLiteral("S_SUPPRO.DBF");
        auto campo = [&n](const QString &nome, char tipo, int larghezza, int decimali) {
            n.nomi << nome;
            n.tipi.push_back(tipo);
            n.larghezze.push_back(larghezza);
            n.decimali.push_back(decimali);
        };
        campo(QStringLiteral("NUMERO"), 'N', 2, 0);
        campo(QStringLiteral("NOME"), 'C', 20, 0);
        for (int k = 1; k <= 5; ++k) {
            campo(QStringLiteral("FAT_INI_%1").arg(k), 'N', 15, 2);
            campo(QStringLiteral("FAT_FIN_%1").arg(k), 'N', 15, 2);
            campo(QStringLiteral("SUPPRO_%1").arg(k), 'N', 5, 2);
        }
        s.Imposta_nome(QStringLiteral("S_SUPPRO"));
        if (!Crea_tabella_lavoro(s, n))
            return false;
    }
    try {
        s.Imposta_nome(QStringLiteral("S_SUPPRO"));
        if (!Apri_file_tabella(s, false, QStringLiteral("S_SUPPRO.DBF"), QString(), area_agenti, true))
            return false;
        std::set<int> presenti;
        for (s.GoTop(); !s.Eof(); s.Skip(1))
            if (!s.IsDeleted())
                presenti.insert(s.GetInteger("NUMERO"));
        // The set drops duplicates, so 30 numbers within 1..30 mean that all are there. The size
        // test comes first and keeps begin() and rbegin() from being read on an empty set.
        if (presenti.size() < 30 || *presenti.begin() < 1 || *presenti.rbegin() > 30) {
            if (!Blocca_tabella(s))
                return false;
            // Another workstation may have appended rows before the lock was obtained, so the
            // numbers are collected again; otherwise the same price list could get two rows.
            s.Refresh();
            presenti.clear();
            for (s.GoTop(); !s.Eof(); s.Skip(1))
                if (!s.IsDeleted())
                    presenti.insert(s.GetInteger("NUMERO"));
            for (int n = 1; n <= 30; ++n)
                if (!presenti.count(n)) {
                    s.AppendBlank();
                    s.ReplaceDouble("NUMERO", n);
                    s.Commit();
                }
            s.UnlockFile();
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    return true;
}

uint32_t Record_scaglioni(Tabella &s, int listino)
{
    for (s.GoTop(); !s.Eof(); s.Skip(1))
        if (!s.IsDeleted() && s.GetInteger("NUMERO") == listino)
            return s.RecNo();
    return 0;
}

bool Scrivi_scaglione(Tabella &s, uint32_t record, int numero, const QString &campo, const QString &valore,
                      QString &errore)
{
    errore.clear();
    const QString riga = QStringLiteral("ATTENZIONE !\n\nListino n° ") + QString::number(numero);
    QString motivo;
    const QByteArray nome = campo.toLatin1();
    switch (Scrivi_record_bloccato(
        s, record, QStringLiteral("Scaglioni fatturato listino ") + QString::number(numero),
        [numero](const Tabella &t) { return t.GetInteger("NUMERO") == numero; },
        [&](Tabella &t) {
            if (campo == u"NOME")
                t.ReplaceString(nome.constData(), valore);
            else
                t.ReplaceDouble(nome.constData(), Stringa_in_numero(valore));
        },
        &motivo)) {
    case Esito_scrittura::Scritto:
        return true;
    case Esito_scrittura::Occupato:
        errore = riga + QStringLiteral(" in uso da altro utente: valore non registrato.");
        return false;
    case Esito_scrittura::Cambiato:
        errore = riga + QStringLiteral(" non più presente.");
        return false;
    case Esito_scrittura::Fallito:
        break;
    }
    // Reached for Fallito; motivo stays empty when the posting could not be started or ended,
    // since it is filled from a TableError.
    errore = riga + QStringLiteral(": valore non registrato.") +
             (motivo.isEmpty() ? QString() : QStringLiteral("\n\n") + motivo);
    return false;
}

} // namespace vorn
