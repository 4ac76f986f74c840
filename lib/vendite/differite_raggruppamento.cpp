/*
 * Turns documents into invoices in two steps. Chiave_raggruppamento folds one document's customer,
 * period, mode and conditions into a text; later Numera_fatture_differite walks the rows in key
 * order and turns each run of equal keys into one or more numbered invoices. The steps meet
 * through the rows of bolftr, so CHIAVE, CLIENTE, IRB and the six IVA fields must be filled before
 * the pass starts.
 */
#include "lib/vendite/differite_raggruppamento.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"

#include <QStringList>

namespace vorn {
namespace {

// Pads to five so that the columns of the key line up: 5 gives " 5,00", 10 gives "10,00".
QString decimaleInCinque(double x)
{
    return Arrotonda_testo(2, x).rightJustified(5, u' ');
}

// The header fields an invoice row takes from the key's first document.
const char *const campiTestata[] = {"PAGAMENTO",  "DESCPAG",    "CODAGE",   "NOMINATIVO", "SCONTO1",  "SCONTO2",
                                    "SCONTOPAG",  "PROVAGE",    "COMMESSA", "ACCONTO",    "IVA17TER", "DESTI_CONS",
                                    "INDIR_CONS", "CAPLO_CONS", "ESEIVA",   "DICINT"};

struct Testata_chiave
{
    // Parallel to campiTestata: for field i the value sits in testi or in numeri, by the field's
    // type, and the other slot stays empty or zero.
    QString testi[std::size(campiTestata)];
    double numeri[std::size(campiTestata)] = {};
    int puntaalt = 0;
    int mmcc = 0, ssss = 0;
};

Testata_chiave testataDifferite(const Tabella &bolftr)
{
    Testata_chiave t;
    for (size_t i = 0; i < std::size(campiTestata); ++i) {
        if (bolftr.FieldType(bolftr.FieldNum(campiTestata[i])) == 'N')
            t.numeri[i] = bolftr.GetDouble(campiTestata[i]);
        else
            t.testi[i] = bolftr.GetString(campiTestata[i]);
    }
    t.puntaalt = bolftr.GetInteger("PUNTAALT");
    return t;
}

void aggiungiFattura(Tabella &clifat, const Testata_chiave &t, int fattura)
{
    clifat.AppendBlank();
    clifat.ReplaceLong("MMCC", t.mmcc);
    clifat.ReplaceLong("SSSS", t.ssss);
    clifat.ReplaceLong("FATTURA", fattura);
    for (size_t i = 0; i < std::size(campiTestata); ++i) {
        // Here the type is asked of the table being written, so a field must have the same type in
        // both tables; otherwise the unfilled slot would be written.
        if (clifat.FieldType(clifat.FieldNum(campiTestata[i])) == 'N')
            clifat.ReplaceDouble(campiTestata[i], t.numeri[i]);
        else
            clifat.ReplaceString(campiTestata[i], t.testi[i]);
    }
    clifat.ReplaceString("SECIG", t.puntaalt > 0 ? QStringLiteral("*") : QString());
    clifat.Commit();
}

void segnaPiuDiUna(Tabella &clisel, int mmcc, int ssss)
{
    // The search walks all rows from the top, so it leaves the current index and puts it back at
    // the end. The record position is not restored.
    const int ordine = clisel.IndexOrd();
    clisel.SetOrder(0);
    for (clisel.GoTop(); !clisel.Eof(); clisel.Skip())
        if (clisel.GetInteger("MMCC") == mmcc && clisel.GetInteger("SSSS") == ssss) {
            // The function runs again for the third and later invoices of a customer; a row
            // already marked is not rewritten.
            if (clisel.GetInteger("PIUDIUNA") != 1) {
                clisel.ReplaceLong("PIUDIUNA", 1);
                clisel.Commit();
            }
            break;
        }
    clisel.SetOrder(ordine);
}

} // namespace

int Modo_raggruppamento(const Dati_chiave_differite &d)
{
    return d.da_solo ? 0 : d.raggruppamento;
}

QString Chiave_raggruppamento(const Dati_chiave_differite &d)
{
    QString k = d.cliente.toUpper();
    k += d.periodo.leftJustified(6, u' ', true);
    k += Numero_con_spazi(Modo_raggruppamento(d), 1);
    k += Numero_con_spazi(d.pagamento, 3);
    k += decimaleInCinque(d.sconto1);
    k += decimaleInCinque(d.sconto2);
    k += decimaleInCinque(d.sconto_pagamento);
    k += Numero_con_spazi(d.agente, 4);
    k += decimaleInCinque(d.provvigione);
    k += Numero_con_spazi(d.commessa, 7);
    k += d.split_payment ? u'1' : u'0';
    const QString indirizzo = d.indirizzo_consegna.trimmed();
    // Tests the customer's own mode, not the effective one, so a document forced to mode 0 still
    // carries its address in the key.
    if (d.raggruppamento == 9 && !indirizzo.isEmpty())
        k += indirizzo.toUpper();
    if (!d.esenzione.trimmed().isEmpty())
        k += d.esenzione.trimmed().toUpper() + d.dichiarazione_intento.trimmed().toUpper();
    return k.left(150);
}

void Numera_fatture_differite(Tabella &bolftr, Tabella &clifat, Tabella &clisel)
{
    bolftr.SetOrder(1);
    QString cliente, chiave;
    bool primo = true;
    int contatore = 0, ultima_aggiunta = 0, modo = 0, nella_fattura = 0;
    QStringList iva;
    Testata_chiave testata;
    for (bolftr.GoTop(); !bolftr.Eof(); bolftr.Skip()) {
        const QString questo_cliente = bolftr.GetString("CLIENTE").toUpper();
        const QString questa_chiave = bolftr.GetString("CHIAVE");
        // Both counters restart together. If ultima_aggiunta kept 1 from a customer with one
        // invoice, the next customer's invoice 1 would look already added and get no row.
        if (primo || questo_cliente != cliente) {
            contatore = 0;
            ultima_aggiunta = 0;
        }
        const bool nuova_chiave = primo || questo_cliente != cliente || questa_chiave != chiave;
        primo = false;
        cliente = questo_cliente;
        if (nuova_chiave) {
            chiave = questa_chiave;
            testata = testataDifferite(bolftr);
            // The mode is part of the key, so reading it on the key's first document is enough.
            modo = bolftr.GetInteger("IRB");
            iva.clear();
            nella_fattura = 0;
        }
        QStringList proprie;
        for (const char *campo : {"IVA1", "IVA2", "IVA3", "IVA4", "IVA5", "IVA6"}) {
            const QString c = bolftr.GetTrimString(campo).toUpper();
            if (!c.isEmpty() && !proprie.contains(c))
                proprie << c;
        }
        QStringList unite = iva;
        for (const QString &c : proprie)
            if (!unite.contains(c))
                unite << c;
        // With five codes on the invoice, a document bringing two new ones makes seven and does
        // not fit. A document has six code fields at most, so it fits on an invoice of its own.
        const bool entra = unite.size() <= 6;
        const bool a_gruppi = modo >= 3 && modo <= 8;
        // In mode 3, seven documents with the same key and VAT code give invoices of 3, 3 and 1.
        // In modes 1, 2 and 9 the count is not looked at.
        const bool nuova = modo < 1 || modo > 9 || nuova_chiave || !entra || (a_gruppi && nella_fattura >= modo);
        if (nuova) {
            ++contatore;
            iva = proprie;
            nella_fattura = 1;
        } else {
            iva = unite;
            ++nella_fattura;
        }
        testata.mmcc = bolftr.GetInteger("MMCC");
        testata.ssss = bolftr.GetInteger("SSSS");
        bolftr.ReplaceLong("FATTURA", contatore);
        bolftr.Commit();
        if (contatore != ultima_aggiunta) {
            aggiungiFattura(clifat, testata, contatore);
            ultima_aggiunta = contatore;
            if (contatore > 1)
                segnaPiuDiUna(clisel, testata.mmcc, testata.ssss);
        }
    }
}

} // namespace vorn
