/*
 * Decides whether a master code may be deleted, turning the outcome of Uso_codice into a yes or no
 * and speaking to the user where needed. The two Usi functions build the table lists that the
 * multi-table check can take as vincoli or avvisi. Every path that is neither free nor confirmed
 * by the user ends in false, so a doubtful outcome blocks the delete.
 */
#include "masterdata/comune/uso_codici.h"

#include "lib/interfaccia/messaggi.h"
#include "platform/ui/services.h"

namespace vorn {

// Only a used code brings up the caller's message; on a read error this function returns false
// without a message of its own.
bool Uso_codice_consentito(const QString &tabella, const QString &campo, const QString &codice,
                           const QString &messaggio)
{
    switch (Uso_codice(tabella, campo, codice)) {
    case Esito_uso::Libero:
        return true;
    case Esito_uso::Usato:
        Mostra_messaggio(messaggio);
        return false;
    case Esito_uso::Errore:
        return false;
    }
    return false;
}

// The binding tables are searched first, so the user is not asked to confirm a delete that would
// then be refused.
bool Uso_codice_consentito(const std::vector<Uso_tabella> &vincoli, const std::vector<Uso_tabella> &avvisi,
                           const QString &codice, const QString &soggetto, const QString &titolo)
{
    // Index of the table where the code was found. It is read only in the Usato branches: the
    // starting -1, cast to size_t, would point far outside the vector.
    int dove = -1;
    switch (Uso_codice(vincoli, codice, &dove)) {
    case Esito_uso::Libero:
        break;
    case Esito_uso::Usato:
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + soggetto + QStringLiteral(" utilizzato") +
                         vincoli[size_t(dove)].dove + QStringLiteral(".\n\nImpossibile eliminarlo."));
        return false;
    case Esito_uso::Errore:
        return false;
    }
    switch (Uso_codice(avvisi, codice, &dove)) {
    case Esito_uso::Libero:
        return true;
    case Esito_uso::Usato:
        return Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\n") + soggetto + QStringLiteral(" presente") +
                                   avvisi[size_t(dove)].dove + QStringLiteral(".\n\nConfermi l'eliminazione ?"),
                               titolo, ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) == ui::IDYES;
    case Esito_uso::Errore:
        return false;
    }
    return false;
}

std::vector<Uso_tabella> Usi_documenti(const char *campo)
{
    // One field name serves all nine tables, so it must exist under that name in each. The
    // captions begin with a space because they are joined directly to "utilizzato" or "presente".
    const QString c = QString::fromLatin1(campo);
    std::vector<Uso_tabella> usi;
    const std::pair<const char *, const char *> tabelle[] = {
        {"PREVENTI", " nei preventivi"},          {"ORDCLI", " negli ordini clienti"},
        {"BOLLE", " nei documenti di trasporto"}, {"FATTURE", " nelle fatture"},
        {"CONTRATT", " nei contratti"},           {"OFFFOR", " nei preventivi fornitori"},
        {"ORDFOR", " negli ordini fornitori"},    {"MOVMAG", " nei movimenti di magazzino"},
        {"TRU_TRAS", " nelle trasferte"}};
    for (const auto &[t, dove] : tabelle)
        usi.push_back({.tabella = QString::fromLatin1(t), .campi = {c}, .dove = QString::fromUtf8(dove)});
    return usi;
}

std::vector<Uso_tabella> Usi_righe_documenti(const QString &tipo)
{
    // These entries also carry the line kind, since the article alone does not identify a code.
    // The key expression puts the kind first: kind "A" with article "ab12" gives a key that starts
    // with "AAB12".
    std::vector<Uso_tabella> usi;
    const std::pair<const char *, const char *> tabelle[] = {
        {"PREVEMOV", " nei preventivi"},           {"ORDMOVC", " negli ordini clienti"},
        {"BOLMOV", " nei documenti di trasporto"}, {"FATMOV", " nelle fatture"},
        {"ORDMOVF", " negli ordini fornitori"},    {"MOVDET", " nei movimenti di magazzino"},
        {"OFFMOV", " nelle schede di lavoro"}};
    for (const auto &[t, dove] : tabelle)
        usi.push_back({.tabella = QString::fromLatin1(t),
                       .campi = {QStringLiteral("ARTICOLO")},
                       .dove = QString::fromUtf8(dove),
                       .campo_tipo = QStringLiteral("TIPO"),
                       .tipo = tipo,
                       .chiave = QStringLiteral("TIPO+UPPER(ARTICOLO)")});
    return usi;
}

} // namespace vorn
