/*
 * Reads a saved contract back into a plain summary of customer, vehicle, delivery and accessories,
 * and copies a plate onto the job sheets of a frame. The two functions share no state: each opens
 * its own tables and finds its rows by key. The first only reads; the second writes, taking one
 * record lock and one registration bracket per sheet.
 */
#include "lib/contratti/scheda_contratto.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/contratti/contratto_vendita.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"

#include <QDate>

namespace vorn {

// On false, s is left blank: it is reset first and filled only after the last check that can
// refuse. A frame not found in MEZZITEL is no refusal; veicolo then stays at its default and the
// frame text is still returned.
bool Leggi_scheda_da_contratto(uint32_t record_contratto, Scheda_da_contratto &s)
{
    s = {};
    if (record_contratto == 0)
        return false;
    Tabella catalogo(QStringLiteral("TABM2")), contratt(QStringLiteral("CONTRATT")),
        contraac(QStringLiteral("CONTRAAC")), clienti(QStringLiteral("CLIENTI")), mezzitel(QStringLiteral("MEZZITEL"));
    if (!Apri_archivi(false, {&contratt, &contraac, &clienti, &mezzitel}, {}, catalogo, true))
        return false;
    // Checked before Go, so that a stale record number beyond the end of the table is refused.
    if (record_contratto > contratt.RecCount())
        return false;
    contratt.Go(record_contratto);
    if (contratt.IsDeleted())
        return false;
    const int mmcc = contratt.GetInteger("MMCC"), ssss = contratt.GetInteger("SSSS");
    if (mmcc <= 0 || ssss <= 0)
        return false;
    clienti.SetOrder(1);
    if (!clienti.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) || clienti.GetLong("MMCC") != mmcc ||
        clienti.GetLong("SSSS") != ssss)
        return false;
    s.record_cliente = clienti.RecNo();
    s.telaio = contratt.GetTrimString("TELAIO");
    if (!s.telaio.isEmpty()) {
        mezzitel.SetOrder(2);
        // The key is padded or cut to 20 characters, so the whole text is compared again after the
        // Seek.
        if (mezzitel.Seek(s.telaio.toUpper().leftJustified(20, u' ', true)) &&
            mezzitel.GetTrimString("TELAIO").toUpper() == s.telaio.toUpper()) {
            s.veicolo = true;
            s.marca = mezzitel.GetTrimString("MARCA");
            s.modello = mezzitel.GetTrimString("MODELLO");
            s.colore = mezzitel.GetTrimString("COLORE");
            s.motore = mezzitel.GetTrimString("MOTORE");
            s.targa = mezzitel.GetTrimString("TARGA");
            s.anno = mezzitel.GetInteger("ANNO");
        }
    }
    const QDate consegna = contratt.GetDate("DATA_R");
    if (consegna.isValid()) {
        s.consegna = QStringLiteral("Estremi per la Consegna - Data ") + Data_testo(consegna);
        const QString ora = contratt.GetTrimString("ORA_R");
        if (!ora.isEmpty())
            s.consegna += QStringLiteral("  Ora : ") + ora;
    }
    const int numero = contratt.GetInteger("NUMERO"), causale = contratt.GetInteger("CODCAUSA");
    const QDate data = contratt.GetDate("DATA");
    contraac.SetOrder(1);
    // The soft seek stops at the following key when there is no exact match, so the loop condition
    // decides whether the row belongs to this contract.
    contraac.SetSoftSeek(true);
    contraac.Seek(Chiave_contratto(numero, data, causale));
    contraac.SetSoftSeek(false);
    for (; !contraac.Eof() && contraac.GetLong("NUMERO") == numero && contraac.GetDate("DATA") == data &&
           contraac.GetLong("CODCAUSA") == causale && s.accessori.size() < 8;
         contraac.Skip(1)) {
        if (contraac.IsDeleted())
            continue;
        const QString tipo = contraac.GetTrimString("TIPO").toUpper(), codice = contraac.GetTrimString("ARTICOLO");
        // Type A rows pass with any code that is not blank, type V rows only when their special
        // code is .2.
        if (codice.isEmpty() || !(tipo == u"A" || (tipo == u"V" && Codice_riga_speciale(codice) == u".2")))
            continue;
        // The cut applies to the joined text: a code of 10 characters plus the 3 of the separator
        // leaves 47 for the description.
        s.accessori << (codice + QStringLiteral(" / ") + contraac.GetTrimString("DESC")).left(60);
    }
    return true;
}

// Returns how many sheets were written; 0 also covers a blank frame or plate and tables that did
// not open.
int Copia_targa_schede(const QString &telaio, const QString &targa)
{
    const QString t = telaio.trimmed(), nuova = targa.trimmed();
    if (t.isEmpty() || nuova.isEmpty())
        return 0;
    Tabella catalogo(QStringLiteral("TABM2")), officina(QStringLiteral("OFFICINA"));
    if (!Apri_archivi(false, {&officina}, {}, catalogo, true))
        return 0;
    // Record numbers are gathered first, because the second loop moves the same table's position.
    std::vector<uint32_t> schede;
    officina.SetOrder(7);
    officina.SetSoftSeek(true);
    officina.Seek(t.toUpper().leftJustified(20, u' ', true));
    officina.SetSoftSeek(false);
    for (; !officina.Eof() && officina.GetTrimString("TELAIO").toUpper() == t.toUpper(); officina.Skip(1))
        if (!officina.IsDeleted() && officina.GetTrimString("TARGA").isEmpty())
            schede.push_back(officina.RecNo());
    int scritte = 0;
    for (const uint32_t r : schede) {
        // One attempt: a sheet held elsewhere keeps its blank plate.
        if (!officina.Rlock(r))
            continue;
        officina.Go(r);
        officina.Refresh();
        // Tested again under the lock, since another station may have filled the plate or deleted
        // the sheet after the first pass.
        if (!officina.IsDeleted() && officina.GetTrimString("TARGA").isEmpty() &&
            officina.GetTrimString("TELAIO").toUpper() == t.toUpper()) {
            Registrazione reg;
            // With a bracket for each sheet, one that fails is not counted and the loop goes on to
            // the next.
            if (reg.Inizia(QStringLiteral("Targa della Scheda Officina"), Sessione_corrente().Area_1)) {
                reg.Prima_di_modificare(officina);
                officina.ReplaceString("TARGA", nuova);
                officina.Commit();
                if (reg.Termina())
                    ++scritte;
            }
        }
        officina.Unlock(r);
    }
    return scritte;
}

} // namespace vorn
