/*
 * Builds and checks bar codes and keeps the log of changed ones. A new code comes from a counter
 * that moves forward until the caller's test reports a free candidate; a typed code passes through
 * a chain of questions that stops at the first refusal. The log is created once in the company
 * folder, and the same opening routine serves both the check after creation and later use.
 */
#include "lib/anagrafiche/codici_barre.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"

#include <QDir>
#include <QFile>

namespace vorn {

std::optional<Codice_generato> Genera_codice_barre(const QString &prefisso, int lunghezza, int64_t contatore,
                                                   const std::function<bool(const QString &)> &esiste)
{
    // The prefix takes its share of the length first, and a length of 13 gives up one more place
    // to the check digit. Length 13 with prefix "20" leaves 11 places, so 10 counter digits.
    const int libere = lunghezza - int(prefisso.size());
    const int cifre = lunghezza == 13 ? libere - 1 : libere;
    // Eighteen nines still fit in int64_t, so massimo cannot overflow below. A prefix as long as
    // the code leaves no digit and ends here too.
    if (cifre < 1 || cifre > 18)
        return std::nullopt;
    int64_t massimo = 9;
    for (int i = 1; i < cifre; ++i)
        massimo = massimo * 10 + 9;
    // The search starts one past the counter, so the caller should store numero, not the number of
    // attempts. With 10 digits and counter 41 the first candidate holds 0000000042; if it is
    // taken, 43 follows.
    for (int64_t k = contatore + 1; k > 0 && k <= massimo; ++k) {
        QString candidato = prefisso + Numero_con_zeri(k, cifre);
        if (lunghezza == 13)
            candidato += Cifra_controllo_ean13(candidato);
        if (!esiste(candidato))
            return Codice_generato{candidato, k};
    }
    return std::nullopt;
}

bool Domande_codice_barre_digitato(const QString &c, int lunghezza, const QString &altro)
{
    const int si_no = 292;
    const QString barre = QStringLiteral(" Codice barre ");
    if (lunghezza > 0 && c.size() != lunghezza &&
        Chiedi_conferma(QStringLiteral("ATTENZIONE ! La lunghezza del Codice a Barre è errata. Confermi lo stesso ?"),
                        barre, si_no) != Si)
        return false;
    // The check digit is tested on the typed length alone, whatever lunghezza says, so a
    // 13-character code accepted despite a wrong length is still questioned here.
    if (c.size() == 13) {
        const QString cifra = Cifra_controllo_ean13(c);
        if (c.at(12) != cifra.at(0) &&
            Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nIl check digit del Codice a Barre è errato.\n"
                                           "Il check digit calcolato è ") +
                                cifra + QStringLiteral(".\nConfermi lo stesso ?"),
                            barre, si_no) != Si)
            return false;
    }
    return altro.isEmpty() || Chiedi_conferma(QStringLiteral("ATTENZIONE ! Codice a barre già caricato all'articolo ") +
                                                  altro + QStringLiteral(". Confermi lo stesso?"),
                                              QStringLiteral(" Articoli "), si_no) == Si;
}

void Prepara_log_ean()
{
    const QString file = QDir(Sessione_corrente().Area_2).filePath(QStringLiteral("_EANMOD.DBF"));
    if (!QFile::exists(file)) {
        Table nuova;
        nuova.CreateNew(file.toStdString(), 5);
        nuova.CreateField(QStringLiteral("CODICE"), 'C', 20);
        nuova.CreateField(QStringLiteral("DESC"), 'C', 90);
        nuova.CreateField(QStringLiteral("EANOLD"), 'C', 20);
        nuova.CreateField(QStringLiteral("EANNEW"), 'C', 20);
        nuova.CreateField(QStringLiteral("DATA"), 'D', 8);
        nuova.CreateExec();
    }
    // Opening and closing the log at once brings out a file that cannot be opened now, as a
    // TableError to the caller, rather than at the first logged change.
    Tabella prova;
    Apri_log_ean(prova);
    prova.Close();
}

void Apri_log_ean(Tabella &log)
{
    log.Imposta_nome(QStringLiteral("_EANMOD"));
    log.Apri_in(Sessione_corrente().Area_2, QStringLiteral("_EANMOD.DBF"), {}, false, false);
}

} // namespace vorn
