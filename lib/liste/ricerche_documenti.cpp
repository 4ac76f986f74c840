/*
 * Finds records by key in the document and master-data tables and hands back their record numbers.
 * A routine checks its arguments, gets a table through Sorgente or from the caller, and seeks a
 * key built from fixed-width pieces. It then compares the fields of the record reached with what
 * was asked, so a partial or cut key is not taken for a hit. Documents with the same key layout
 * share one helper. What the steps share is the table's own order, position and soft-seek flag, so
 * order comes before seek, and fields are read while the Sorgente that may own the table still
 * lives.
 */
#include "lib/liste/ricerche_documenti.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"

#include <cstdio>
#include <memory>

namespace vorn {

namespace {

// The caller's table, or one opened through the catalogue for the call.
class Sorgente
{
public:
    // False leaves nothing usable, and the callers then return 0 (or false, or an empty name). A
    // table opened here lives as long as the Sorgente, so its fields must be read before that
    // object goes out of scope.
    bool Apri(Tabella *data, const QString &nome)
    {
        if (data) {
            // A closed table from the caller is refused; there is no fall-back to the catalogue.
            m_tab = data->IsOpen() ? data : nullptr;
            return m_tab != nullptr;
        }
        m_propria = std::make_unique<Tabella>(nome);
        Tabella catalogo(QStringLiteral("TABM2"));
        try {
            if (!Apri_archivi(false, {m_propria.get()}, {}, catalogo, true))
                return false;
        } catch (const TableError &e) {
            // The kinds listed are silent failures; any other kind is shown to the user first.
            // Both end in false, so the caller cannot tell them apart.
            if (!e.is({TableError::Kind::NotFound, TableError::Kind::InUse, TableError::Kind::Locked,
                       TableError::Kind::Corrupt, TableError::Kind::Io, TableError::Kind::Encrypted}))
                Mostra_errore_tabella(e);
            return false;
        }
        // Set only after the opening succeeded, so Aperta() stays false after a failure.
        // Trova_scheda_produzione relies on this to tell a missing sheet from an unreadable table.
        m_tab = m_propria.get();
        return true;
    }
    bool Propria() const { return m_propria != nullptr; }
    bool Aperta() const { return m_tab != nullptr; }
    // No null check: use it, and the arrow below, only after Apri returned true.
    Tabella &operator*() const { return *m_tab; }
    Tabella *operator->() const { return m_tab; }

private:
    // Points at the caller's table or at the one held by m_propria; ownership lies in m_propria
    // alone.
    Tabella *m_tab = nullptr;
    std::unique_ptr<Tabella> m_propria;
};

// Changes the order of the caller's own table and does not put it back; of the callers here only
// Trova_fattura_cliente restores it.
void prepara(Tabella &t, int ordine)
{
    t.Refresh();
    t.SetOrder(ordine);
}

// The soft-seek flag belongs to the table and may arrive switched on, so it is cleared first: a
// missed key must not stop on the next greater one and pass for found.
bool seek(Tabella &t, const QString &chiave)
{
    t.SetSoftSeek(false);
    return t.Seek(chiave);
}

bool Data_valida(const QString &data)
{
    return Controllo_data(data, false, true);
}

// Pads with spaces on the right and also cuts: width 4 turns "AB" into "AB" plus two spaces, and
// "ABCDE" into "ABCD". Since a cut key can meet a shorter code, callers compare the field with the
// whole text after the seek.
QString testo(const QString &s, int larghezza)
{
    return s.leftJustified(larghezza, u' ', true);
}

// Key of the tables whose first order is number, date, causal: 6 + 8 + 3 characters. The year
// leads the date part, so documents with one number sort by date. TOTFAT puts the date first and
// builds its own key.
QString chiaveDocumento(int numero, const QString &data, int causale)
{
    return Numero_con_spazi(numero, 6) + Data_in_aaaammgg(data) + Numero_con_spazi(causale, 3);
}

// Lets a routine serve tables that lack a field: the callers leave their default in place instead
// of reading it.
bool haCampo(const Tabella &t, const char *campo)
{
    return t.FieldNum(campo) > 0;
}

// Number + date + causal documents of the first order.
int documentoCausale(const char *nome, int numero, int causale, const QString &data, Tabella *tabella, bool rileggi)
{
    if (numero <= 0 || causale <= 0 || !Data_valida(data))
        return 0;
    Sorgente t;
    if (!t.Apri(tabella, QString::fromLatin1(nome)))
        return 0;
    // With rileggi false the seek runs in the order already current, so a caller passing its own
    // table must have set order 1 beforehand.
    if (rileggi)
        prepara(*t, 1);
    if (!seek(*t, chiaveDocumento(numero, data, causale)))
        return 0;
    // The date is compared as text, so it has to be written exactly as GetDateString gives it; the
    // same day in another notation yields 0 even when the key was found.
    if (t->GetLong("NUMERO") != numero || t->GetDateString("DATA") != data || t->GetInteger("CODCAUSA") != causale)
        return 0;
    return int(t->RecNo());
}

// Number + date documents (order 1 always); the record is left current in t.
int documentoData(Sorgente &t, const char *nome, int numero, const QString &data, Tabella *tabella,
                  const char *campo_numero = "NUMERO", const char *campo_data = "DATA")
{
    if (numero <= 0 || !Data_valida(data))
        return 0;
    // t comes from the caller because a table opened here has to outlive this function:
    // Trova_movimento still reads TIPO from the record afterwards.
    if (!t.Apri(tabella, QString::fromLatin1(nome)))
        return 0;
    prepara(*t, 1);
    if (!seek(*t, Numero_con_spazi(numero, 6) + Data_in_aaaammgg(data)))
        return 0;
    // The field names are parameters because MOVMAG calls them N_REGISTRA and DATA_REG, while its
    // key has the same layout as the others.
    if (t->GetLong(campo_numero) != numero || t->GetDateString(campo_data) != data)
        return 0;
    return int(t->RecNo());
}

// Sheets and contracts: by number alone (first in key order) or by the full key.
int documentoNumeroOppureChiave(Sorgente &t, const char *nome, int numero, int causale, int solo_numero,
                                const QString &data, Tabella *tabella)
{
    if (numero <= 0)
        return 0;
    // Only the value 1 means "by number alone"; any other value needs causal and date as well.
    // With 1 those two are neither checked nor used.
    if (solo_numero != 1 && (causale <= 0 || !Data_valida(data)))
        return 0;
    if (!t.Apri(tabella, QString::fromLatin1(nome)))
        return 0;
    prepara(*t, 1);
    if (solo_numero == 1) {
        // The key holds just the leading 6 characters, so the soft seek stops at the first
        // document at or after that number. With 12 dated 2023 and 2024 it lands on the 2023 one;
        // with no 12 but a 15 it lands on 15, and the NUMERO test below turns that into 0. The
        // flag is switched off again so that a caller's table does not keep it.
        t->SetSoftSeek(true);
        t->Seek(Numero_con_spazi(numero, 6));
        t->SetSoftSeek(false);
        return !t->Eof() && t->GetLong("NUMERO") == numero ? int(t->RecNo()) : 0;
    }
    if (!seek(*t, chiaveDocumento(numero, data, causale)))
        return 0;
    if (t->GetLong("NUMERO") != numero || t->GetDateString("DATA") != data || t->GetInteger("CODCAUSA") != causale)
        return 0;
    return int(t->RecNo());
}

// Common head of the warnings, ending in a blank line after which the caller adds its own
// sentence. "Ordine", 12 and "05.03.2024" give the line "Ordine n° 12 del 05.03.2024" under the
// heading.
QString riferimento(const QString &documento, int numero, const QString &data)
{
    return QStringLiteral("ATTENZIONE !\n\n%1 n° %2 del %3\n\n").arg(documento).arg(numero).arg(data);
}

// True means the code is free. Each obstacle to reading the trips gives false, so doubt counts as
// "in use", with one exception: a missing trips table.
bool trasfertaLibera(const QString &codice, int ordine, const char *campo)
{
    const QString c = codice.trimmed();
    if (c.isEmpty())
        return false;
    if (Cerca_cartella_file(QStringLiteral("TABM2.DBF")).isEmpty())
        return false;
    // Without a trips table there are no trips, hence nothing can be using the code.
    if (Cerca_cartella_file(QStringLiteral("TRU_TRAS.DBF")).isEmpty())
        return true;
    Sorgente t;
    if (!t.Apri(nullptr, QStringLiteral("TRU_TRAS")))
        return false;
    // An index file with fewer orders than needed cannot answer the question; selecting the order
    // anyway would search by some other key.
    if (t->IndexCount() < ordine)
        return false;
    t->Refresh();
    t->SetOrder(ordine);
    // The soft seek stops on the first trip whose key is at or after the code. Looking for "0012",
    // a stop on "0012" means it is used, a stop on "0015" means it is free, and the end of the
    // table means all keys are smaller, so free too.
    t->SetSoftSeek(true);
    t->Seek(testo(c, 4));
    t->SetSoftSeek(false);
    if (t->Eof())
        return true;
    QString trovato = t->GetString(campo);
    while (trovato.endsWith(u' '))
        trovato.chop(1);
    return trovato != c;
}

// Unlike trimmed(), it keeps leading spaces, which may be part of a stored text.
QString senzaSpaziFinali(QString s)
{
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}

} // namespace

// This routine and the five after it differ only in the table they name. The Sorgente lives inside
// documentoCausale, so without a caller's table the record number is all that remains after the
// return.
int Trova_fattura(int numero, int causale, const QString &data, Tabella *tabella, bool rileggi)
{
    return documentoCausale("FATTURE", numero, causale, data, tabella, rileggi);
}

int Trova_bolla(int numero, int causale, const QString &data, Tabella *tabella, bool rileggi)
{
    return documentoCausale("BOLLE", numero, causale, data, tabella, rileggi);
}

int Trova_ricevuta(int numero, int causale, const QString &data, Tabella *tabella, bool rileggi)
{
    return documentoCausale("RICEVUTE", numero, causale, data, tabella, rileggi);
}

int Trova_estratto_conto(int numero, int causale, const QString &data, Tabella *tabella, bool rileggi)
{
    return documentoCausale("FATEST", numero, causale, data, tabella, rileggi);
}

int Trova_movimento_incasso(int numero, int causale, const QString &data, Tabella *tabella, bool rileggi)
{
    return documentoCausale("FATMIN", numero, causale, data, tabella, rileggi);
}

int Trova_dati_aggiuntivi_fattura(int numero, int causale, const QString &data, Tabella *tabella, bool rileggi)
{
    return documentoCausale("FATALT", numero, causale, data, tabella, rileggi);
}

// The order is set on each call, hence no rileggi here. To read fields of the record afterwards,
// pass an open table: one opened for the call is closed on return.
int Trova_preventivo(int numero, const QString &data, Tabella *tabella)
{
    Sorgente t;
    return documentoData(t, "PREVENTI", numero, data, tabella);
}

int Trova_preventivo_fornitore(int numero, const QString &data, Tabella *tabella)
{
    Sorgente t;
    return documentoData(t, "OFFFOR", numero, data, tabella);
}

int Trova_scheda_produzione(int numero, const QString &data, Tabella *tabella, bool avvisa)
{
    if (numero <= 0 || !Data_valida(data))
        return 0;
    Sorgente t;
    const int r = documentoData(t, "PRODUZIO", numero, data, tabella);
    // A table that could not be opened says nothing of the sheet.
    if (r == 0 && avvisa && t.Aperta())
        Mostra_messaggio(riferimento(QStringLiteral("Scheda Produzione"), numero, data) +
                         QStringLiteral("Riferimento non presente nella Tabella Produzioni."));
    return r;
}

int Trova_ordine(int numero, const QString &data, const QString &tipo, Tabella *tabella, bool avvisa, bool rileggi)
{
    // Spaces and lower case are accepted: " c " is taken as "C". The kind then picks both the
    // table and the wording of the warning.
    const QString k = tipo.trimmed().toUpper();
    if (numero <= 0 || !Data_valida(data) || k.isEmpty() || !QStringLiteral("C|F").contains(k))
        return 0;
    Sorgente t;
    if (!t.Apri(tabella, k == u"C" ? QStringLiteral("ORDCLI") : QStringLiteral("ORDFOR")))
        return 0;
    if (rileggi)
        prepara(*t, 1);
    int r = 0;
    if (seek(*t, Numero_con_spazi(numero, 6) + Data_in_aaaammgg(data)) && t->GetLong("NUMERO") == numero &&
        t->GetDateString("DATA") == data)
        r = int(t->RecNo());
    // A table that would not open has already returned above, so this warning appears only after a
    // real search.
    if (r == 0 && avvisa)
        Mostra_messaggio(riferimento(QStringLiteral("Ordine"), numero, data) +
                         QStringLiteral("Riferimento non presente nella Tabella Ordini ") +
                         (k == u"C" ? QStringLiteral("Clienti") : QStringLiteral("Fornitori")) + u'.');
    return r;
}

int Trova_movimento(int numero, const QString &data, QString &tipo_movimento, Tabella *tabella)
{
    tipo_movimento.clear();
    Sorgente t;
    const int r = documentoData(t, "MOVMAG", numero, data, tabella, "N_REGISTRA", "DATA_REG");
    // Readable because t is still in scope and on the record found. When nothing is found the kind
    // stays empty.
    if (r > 0)
        tipo_movimento = senzaSpaziFinali(t->GetString("TIPO").toUpper());
    return r;
}

int Trova_scheda_officina(int numero, int causale, int solo_numero, const QString &data, bool escludi_chiuse,
                          Tabella *tabella)
{
    Sorgente t;
    const int r = documentoNumeroOppureChiave(t, "OFFICINA", numero, causale, solo_numero, data, tabella);
    // A table without STATO has no closed sheets as far as this test goes. Only the record reached
    // is judged: there is no move on to a later sheet with the same number.
    if (r > 0 && escludi_chiuse && haCampo(*t, "STATO") && t->GetTrimString("STATO").toUpper() == u"F")
        return 0;
    return r;
}

int Trova_contratto(int numero, int causale, int solo_numero, const QString &data, Tabella *tabella)
{
    Sorgente t;
    return documentoNumeroOppureChiave(t, "CONTRATT", numero, causale, solo_numero, data, tabella);
}

int Trova_totali_fattura(int numero, int causale, const QString &data, bool &contabilizzata, Tabella *tabella)
{
    contabilizzata = false;
    if (numero <= 0 || causale <= 0 || !Data_valida(data))
        return 0;
    Sorgente t;
    if (!t.Apri(tabella, QStringLiteral("TOTFAT")))
        return 0;
    prepara(*t, 1);
    // Here the date leads the key, so chiaveDocumento does not fit. The causal is also stored
    // under another name, CAUSAM.
    if (!seek(*t, Data_in_aaaammgg(data) + Numero_con_spazi(numero, 6) + Numero_con_spazi(causale, 3)))
        return 0;
    if (t->GetLong("NUMERO") != numero || t->GetDateString("DATA") != data || t->GetInteger("CAUSAM") != causale)
        return 0;
    contabilizzata = t->GetInteger("STATUS") > 0;
    return int(t->RecNo());
}

int Trova_tagliando(int numero, Tabella *tabella, bool rileggi)
{
    if (numero <= 0)
        return 0;
    Sorgente t;
    if (!t.Apri(tabella, QStringLiteral("TAGLIAND")))
        return 0;
    if (rileggi)
        prepara(*t, 1);
    // The && keeps NUMERO from being read after a missed seek, when the table has no matching
    // record to read.
    return seek(*t, Numero_con_spazi(numero, 6)) && t->GetLong("NUMERO") == numero ? int(t->RecNo()) : 0;
}

int Trova_numero(int numero, Tabella &tabella, bool rileggi)
{
    int mmcc = 0, ssss = 0;
    // The account parts are thrown away; only the record number matters here.
    return Trova_numero_clifor(numero, mmcc, ssss, tabella, rileggi);
}

int Trova_numero_clifor(int numero, int &mmcc, int &ssss, Tabella &tabella, bool rileggi)
{
    mmcc = ssss = 0;
    if (numero <= 0 || !tabella.IsOpen())
        return 0;
    if (rileggi)
        prepara(tabella, 1);
    if (!seek(tabella, Numero_con_spazi(numero, 6)) || tabella.GetLong("NUMERO") != numero)
        return 0;
    // Both fields or neither: a table without an account leaves 0 and 0 while the record number is
    // still returned. Test the result, not mmcc, to learn whether the number exists.
    if (haCampo(tabella, "MMCC") && haCampo(tabella, "SSSS")) {
        mmcc = tabella.GetInteger("MMCC");
        ssss = tabella.GetInteger("SSSS");
    }
    return int(tabella.RecNo());
}

int Trova_fattura_cliente(int numero, int mmcc, int ssss, QString &data, Tabella *tabella)
{
    data.clear();
    if (numero <= 0 || mmcc <= 0 || ssss <= 0)
        return 0;
    Sorgente t;
    if (!t.Apri(tabella, QStringLiteral("FATTURE")))
        return 0;
    // Position and order are noted before prepara changes them. Record 0 stands for a table at its
    // end, which has no record to return to.
    const uint32_t record = t->Eof() ? 0 : t->RecNo();
    const int ordine = t->IndexOrd();
    prepara(*t, 2);
    // The customer's invoices are read from the start of the account, so the
    // search holds whatever follows the account in the key.
    int r = 0;
    // The key is the account alone, 4 + 4 characters, so the soft seek lands on the customer's
    // first invoice, or past the account if there is none, in which case the loop does not start.
    t->SetSoftSeek(true);
    t->Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4));
    t->SetSoftSeek(false);
    // Reads one invoice after another until the account changes, so the cost grows with the
    // customer's invoices. The first with the number wins: if it was used in two years, the one
    // earlier in key order gives record and date.
    for (; !t->Eof() && t->GetInteger("MMCC") == mmcc && t->GetInteger("SSSS") == ssss; t->Skip()) {
        if (t->GetLong("NUMERO") == numero) {
            r = int(t->RecNo());
            data = t->GetDateString("DATA");
            break;
        }
    }
    // Number and date were taken inside the loop, because from here on the table leaves the
    // invoice. The order goes back first, then the record.
    t->SetOrder(ordine);
    if (record > 0)
        t->Go(record);
    return r;
}

int Trova_ragione_sociale(Tabella &tabella, const QString &nome, int &mmcc, int &ssss)
{
    mmcc = ssss = 0;
    const QString n = nome.trimmed().toUpper();
    if (n.isEmpty() || !tabella.IsOpen())
        return 0;
    prepara(tabella, 2);
    // The index holds 30 characters of the name. A longer name is sought by its first 30 and must
    // then equal RAG_SOC as a whole.
    if (!seek(tabella, testo(n, 30)) || tabella.GetTrimString("RAG_SOC").toUpper() != n)
        return 0;
    mmcc = tabella.GetInteger("MMCC");
    ssss = tabella.GetInteger("SSSS");
    return int(tabella.RecNo());
}

int Trova_codice_fiscale(Tabella &tabella, const QString &codice, int &mmcc, int &ssss, QString &ragione_sociale,
                         bool rileggi)
{
    mmcc = ssss = 0;
    ragione_sociale.clear();
    const QString c = codice.trimmed().toUpper();
    if (c.isEmpty() || !tabella.IsOpen())
        return 0;
    if (rileggi)
        prepara(tabella, 3);
    const bool trovato = seek(tabella, testo(c, 16));
    // At the end of the table there is no record whose codes could be compared.
    if (tabella.Eof())
        return 0;
    if (!(trovato && tabella.GetTrimString("COD_FISCAL").toUpper() == c) &&
        tabella.GetTrimString("COD_PARTIV").toUpper() != c)
        return 0;
    mmcc = tabella.GetInteger("MMCC");
    ssss = tabella.GetInteger("SSSS");
    ragione_sociale = senzaSpaziFinali(tabella.GetString("RAG_SOC"));
    return int(tabella.RecNo());
}

int Trova_deposito(const QString &tipo, const QString &codice, Tabella *tabella)
{
    const QString k = tipo.trimmed().toUpper();
    const QString c = codice.trimmed().toUpper();
    if (c.isEmpty() || k.isEmpty() || !QStringLiteral("A|M").contains(k))
        return 0;
    Sorgente t;
    if (!t.Apri(tabella, QStringLiteral("DEPOSITI")))
        return 0;
    prepara(*t, 1);
    // Kind (1) and code (20) form the key, so the same code can exist once as "A" and once as "M"
    // without being confused.
    if (!seek(*t, testo(k, 1) + testo(c, 20)) || t->GetTrimString("TIPO").toUpper() != k ||
        t->GetTrimString("CODICE").toUpper() != c)
        return 0;
    return int(t->RecNo());
}

int Trova_condizioni_vendita(int mmcc, int ssss, const QString &articolo, Condizioni_lette &condizioni,
                             Tabella *tabella, bool rileggi)
{
    condizioni = {};
    const QString a = articolo.trimmed().toUpper();
    if (a.isEmpty() || mmcc <= 0 || ssss <= 0)
        return 0;
    Sorgente t;
    if (!t.Apri(tabella, QStringLiteral("CONDVEND")))
        return 0;
    if (rileggi)
        prepara(*t, 1);
    // Key of 4 + 4 + 20 characters: customer first, then article. The discounts and price are read
    // only once all three parts agree.
    if (!seek(*t, Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4) + testo(a, 20)) ||
        t->GetInteger("MMCC") != mmcc || t->GetInteger("SSSS") != ssss || t->GetTrimString("ARTICOLO").toUpper() != a)
        return 0;
    condizioni.prezzo = t->GetDouble("PREZZO");
    condizioni.sconto1 = t->GetDouble("SCONTO1");
    condizioni.sconto2 = t->GetDouble("SCONTO2");
    condizioni.provvigione = t->GetDouble("PROVVI");
    condizioni.codice_cliente = senzaSpaziFinali(t->GetString("CLIART"));
    return int(t->RecNo());
}

int Trova_condizioni_gruppo(const Condizioni_gruppo &r, Condizioni_lette &condizioni)
{
    const int mmcc = r.mmcc, ssss = r.ssss, listino = r.listino;
    condizioni = {};
    const QString g = r.gruppo.trimmed().toUpper();
    if (g.isEmpty() || mmcc <= 0 || ssss <= 0)
        return 0;
    Sorgente t;
    if (!t.Apri(r.tabella, QStringLiteral("CONDGRU")))
        return 0;
    prepara(*t, 1);
    if (!seek(*t, Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4) + testo(g, 10)) ||
        t->GetInteger("MMCC") != mmcc || t->GetInteger("SSSS") != ssss || t->GetTrimString("GRUPPO").toUpper() != g)
        return 0;
    // Price and commission are filled whatever the discount mode; modo_sconto governs the
    // discounts alone.
    condizioni.prezzo = t->GetDouble("PREZZO");
    condizioni.provvigione = t->GetDouble("PROVVI");
    const QString modo = r.modo_sconto.trimmed().toUpper();
    // In mode "L" the list number picks the field, and its value goes into sconto1: list 3 reads
    // SCONTO3, while sconto2 stays 0. A list outside 1..7, or a field the table lacks, leaves no
    // discount.
    if (modo == u"L" && listino >= 1 && listino <= 7) {
        const std::string campo = "SCONTO" + std::to_string(listino);
        if (haCampo(*t, campo.c_str()))
            condizioni.sconto1 = t->GetDouble(campo);
    } else if (modo == u"S") {
        condizioni.sconto1 = t->GetDouble("SCONTO1");
        condizioni.sconto2 = t->GetDouble("SCONTO2");
    }
    return int(t->RecNo());
}

int Trova_fornitore_alternativo(const QString &articolo, int mmcc, int ssss, Costi_fornitore &costi, Tabella *tabella)
{
    costi = {};
    const QString a = articolo.trimmed().toUpper();
    if (a.isEmpty() || mmcc <= 0 || ssss <= 0)
        return 0;
    Sorgente t;
    if (!t.Apri(tabella, QStringLiteral("FORNALT")))
        return 0;
    prepara(*t, 1);
    // The article leads this key and the supplier follows, the reverse of CONDVEND.
    if (!seek(*t, testo(a, 20) + Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) ||
        t->GetTrimString("ARTICOLO").toUpper() != a || t->GetInteger("MMCC") != mmcc || t->GetInteger("SSSS") != ssss)
        return 0;
    costi.costo = t->GetDouble("COSTO");
    costi.costo_lordo = t->GetDouble("COSTOLORDO");
    costi.sconto1 = t->GetDouble("SCONTO1");
    costi.sconto2 = t->GetDouble("SCONTO2");
    costi.sconto3 = t->GetDouble("SCONTO3");
    return int(t->RecNo());
}

int Trova_traduzione(const QString &articolo, const QString &lingua, QString &descrizione1, QString &descrizione2,
                     Tabella &tabella, bool rileggi)
{
    descrizione1.clear();
    descrizione2.clear();
    const QString a = articolo.trimmed().toUpper();
    const QString l = lingua.trimmed().toUpper();
    if (a.isEmpty() || l.isEmpty() || !tabella.IsOpen())
        return 0;
    if (rileggi)
        prepara(tabella, 1);
    // Article (20) and language (2) in one key; both are compared again since either may have been
    // cut to its width.
    if (!seek(tabella, testo(a, 20) + testo(l, 2)) || tabella.GetTrimString("ARTICOLO").toUpper() != a ||
        tabella.GetTrimString("CODLIN").toUpper() != l)
        return 0;
    descrizione1 = senzaSpaziFinali(tabella.GetString("DESC1"));
    descrizione2 = senzaSpaziFinali(tabella.GetString("DESC2"));
    return int(tabella.RecNo());
}

void Leggi_descrizione_deposito(int deposito, QString &nome, Tabella *tabella)
{
    nome.clear();
    if (deposito < 1 || deposito > 32)
        return;
    Sorgente t;
    if (!t.Apri(tabella, QStringLiteral("TAB_DEP")))
        return;
    t->Refresh();
    // No key is sought: the names sit side by side in the first record, one field for each
    // deposit, so deposit 3 is read from DESC3.
    t->GoTop();
    if (t->Eof())
        return;
    const std::string campo = "DESC" + std::to_string(deposito);
    // A table with fewer name fields leaves the name empty.
    if (haCampo(*t, campo.c_str()))
        nome = senzaSpaziFinali(t->GetString(campo));
}

// The number is the order whose key starts with the code, and also the least count of orders the
// table must have: 5 here, 6 for the hotel.
bool Trova_trasferta_truccatore(const QString &codice)
{
    return trasfertaLibera(codice, 5, "CODTRU");
}

bool Trova_trasferta_albergo(const QString &codice)
{
    return trasfertaLibera(codice, 6, "ALBERGO");
}

} // namespace vorn
