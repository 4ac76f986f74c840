/*
 * Positions a caller's table, hands it to a list form through a registered hook and turns the
 * answer into a record number or a flag. The hook's result only tells a pick (1 or more) from
 * none; the record itself is read from the table, so the form must leave the table on its choice.
 * The column builders describe what the generic list shows and how it seeks, and Apri_lista_conti
 * joins them to its own seek before calling Apri_lista.
 */
#include "lib/liste/liste.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/ganci.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"

#include <QDebug>

namespace vorn {

void Errore_tabella(const Tabella &tabella, const TableError &e)
{
    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore sulla tabella ") + tabella.TableName() +
                     QStringLiteral(" :\n\n") + QString::fromStdString(e.what()));
}

namespace {

// Runs on the way out of a list, so an engine error is handled here and does not replace the
// result. A locked record is passed over silently, other errors are shown. Callers pass 0 to leave
// the table on no record.
void Vai_se_possibile(Tabella &tabella, uint32_t record)
{
    try {
        tabella.Go(record);
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::Locked}))
            Mostra_errore_tabella(e);
    }
}

// Tries an exact seek first and a soft one when that fails or does not apply. Soft seek is a
// setting of the caller's table, so it is put back on the error path as well as the normal one,
// before the form or a message appears.
int Apri_lista_anagrafica(Tabella &tabella, const QString &nome, int mmcc, int ordine, int ssss,
                          const std::function<int(Tabella &)> &gancio)
{
    const QString testo = nome.trimmed().toUpper();
    // Read before GoTop and the seeks move the table; it is the way back after Esc or an error.
    const uint32_t iniziale = tabella.Eof() ? 0 : tabella.RecNo();
    const bool soft = tabella.SoftSeek();
    try {
        tabella.Refresh();
        tabella.SetOrder(ordine);
        tabella.GoTop();
        // Both numbers at four places each, the same shape as the STR(..,4)+STR(..,4) key in
        // Colonne_conti.
        const QString codice = Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4);
        tabella.SetSoftSeek(false);
        bool trovato = false;
        if (ordine == 1 && mmcc > 0 && ssss > 0)
            trovato = tabella.Seek(codice);
        else if (ordine == 2 && !testo.isEmpty())
            trovato = tabella.Seek(testo.leftJustified(30, QLatin1Char(' ')));
        if (!trovato) {
            tabella.SetSoftSeek(true);
            tabella.Seek(ordine == 1 ? codice : testo);
            // A key beyond the last one leaves the table at end of file, where the list would have
            // no record to open on.
            if (tabella.Eof())
                tabella.GoTop();
        }
        tabella.SetSoftSeek(soft);
    } catch (const TableError &e) {
        tabella.SetSoftSeek(soft);
        Errore_tabella(tabella, e);
        Vai_se_possibile(tabella, iniziale);
        return 0;
    }
    if (!gancio)
        qWarning("Lista non registrata");
    const int scelto = gancio ? gancio(tabella) : 0;
    if (scelto < 1) {
        Vai_se_possibile(tabella, iniziale);
        return 0;
    }
    return int(tabella.RecNo());
}

} // namespace

int Apri_lista_clienti(Tabella &clienti, const QString &nome, int mmcc, int ordine, int ssss)
{
    return Apri_lista_anagrafica(clienti, nome, mmcc, ordine, ssss, Ganci_lib().liste.clienti);
}

int Apri_lista_fornitori(Tabella &fornitori, const QString &nome, int mmcc, int ordine, int ssss)
{
    return Apri_lista_anagrafica(fornitori, nome, mmcc, ordine, ssss, Ganci_lib().liste.fornitori);
}

std::vector<Colonna_lista_generica> Colonne_nominativi()
{
    return {{.campo = QStringLiteral("RECORD"), .didascalia = QStringLiteral("Codice"), .larghezza = 70, .ordine = -1},
            {.campo = QStringLiteral("NOMINATIVO"),
             .didascalia = QStringLiteral("Nominativo"),
             .larghezza = 300,
             .ordine = 1,
             .chiave = QStringLiteral("UPPER(\"°\")")}};
}

// The "[1]" in the SSSS key names MMCC by its place in this vector, so a column put before MMCC
// means changing that number. With MMCC 12 and 7 typed under SSSS, the key becomes "  12   7".
std::vector<Colonna_lista_generica> Colonne_conti(const QString &didascalia_nome, int larghezza_nome)
{
    return {{.campo = QStringLiteral("MMCC"),
             .didascalia = QStringLiteral("MMCC"),
             .larghezza = 40,
             .ordine = 1,
             .chiave = QStringLiteral("STR(°,4)")},
            {.campo = QStringLiteral("SSSS"),
             .didascalia = QStringLiteral("SSSS"),
             .larghezza = 40,
             .ordine = 1,
             .chiave = QStringLiteral("STR([1],4)+STR(°,4)")},
            {.campo = QStringLiteral("RAG_SOC"),
             .didascalia = didascalia_nome,
             .larghezza = larghezza_nome,
             .ordine = 2,
             .chiave = QStringLiteral("UPPER(\"°\")")}};
}

std::vector<Colonna_lista_generica> Colonne_codice_descrizione(const QString &campo_codice, int larghezza_codice,
                                                               int larghezza_descrizione)
{
    return {{.campo = campo_codice,
             .didascalia = QStringLiteral("Codice"),
             .larghezza = larghezza_codice,
             .ordine = 1,
             .chiave = QStringLiteral("UPPER(\"°\")")},
            {.campo = QStringLiteral("DESC"),
             .didascalia = QStringLiteral("Descrizione"),
             .larghezza = larghezza_descrizione,
             .ordine = 2,
             .chiave = QStringLiteral("UPPER(\"°\")")}};
}

Parametri_lista Lista_clienti_codici_fiscali(int larghezza_localita)
{
    const QString testo = QStringLiteral("UPPER(\"°\")");
    Parametri_lista p;
    p.titolo = QStringLiteral("Clienti");
    // MMCC stands second here, hence "[2]" in the SSSS key where Colonne_conti has "[1]".
    p.colonne = {{QStringLiteral("RAG_SOC"), QStringLiteral("Ragione sociale"), 230, 2, testo},
                 {QStringLiteral("MMCC"), QStringLiteral("MMCC"), 40, 1, QStringLiteral("STR(°,4)")},
                 {QStringLiteral("SSSS"), QStringLiteral("SSSS"), 40, 1, QStringLiteral("STR([2],4)+STR(°,4)")},
                 {QStringLiteral("COD_PARTIV"), QStringLiteral("P.Iva"), 120, 3, testo},
                 {QStringLiteral("COD_FISCAL"), QStringLiteral("Cod.Fiscale"), 120, 3, testo},
                 {QStringLiteral("LOCALITA"), QStringLiteral("Località"), larghezza_localita, 0, QString()}};
    return p;
}

// Nothing here catches a TableError: one thrown by the seek or a change of order reaches the
// caller. The table leaves with soft seek off and in order 1, whatever it had on entry.
int Apri_lista_conti(Tabella &conti, int mmcc, int ssss, const QString &titolo, const QString &nome, bool localita)
{
    conti.Refresh();
    conti.SetOrder(1);
    conti.SetSoftSeek(true);
    // GoTop runs only when the pair is missing and nothing follows it; a soft landing on a later
    // account is kept as the opening record.
    if (!conti.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) && conti.Eof())
        conti.GoTop();
    conti.SetSoftSeek(false);
    Parametri_lista l{.titolo = titolo, .colonne = Colonne_conti(nome.isEmpty() ? titolo : nome, 230)};
    if (localita)
        l.colonne.push_back(
            {.campo = QStringLiteral("LOCALITA"), .didascalia = QStringLiteral("Località"), .larghezza = 150});
    const bool scelto = Apri_lista(conti, l) && !conti.Eof();
    // The list may have changed the order through a search. The record number is read after this
    // call, so it relies on the change of order keeping the current record.
    conti.SetOrder(1);
    return scelto ? int(conti.RecNo()) : 0;
}

bool Apri_lista(Tabella &tabella, const Parametri_lista &richiesta)
{
    const auto &gancio = Ganci_lib().liste.lista;
    if (!gancio)
        qWarning("Lista non registrata");
    const int scelto = gancio ? gancio(tabella, richiesta) : 0;
    if (scelto < 1) {
        Vai_se_possibile(tabella, 0);
        return false;
    }
    return true;
}

} // namespace vorn
