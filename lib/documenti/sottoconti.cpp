#include "lib/documenti/sottoconti.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/avanzamento.h"
#include "platform/table/table_error.h"

namespace vorn {

namespace {

std::string Campo_slot(Parte_conto parte, bool contatore, int n)
{
    const char *radice =
        parte == Parte_conto::Cliente ? (contatore ? "AU_PROMCC" : "AU_MCC") : (contatore ? "AU_PROMCF" : "AU_MCF");
    return std::string(radice) + std::to_string(n);
}

bool Coppia_esistente(Tabella &anagrafica, int mmcc, int ssss)
{
    anagrafica.Refresh();
    anagrafica.SetOrder(1);
    return anagrafica.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) &&
           anagrafica.GetLong("MMCC") == mmcc && anagrafica.GetLong("SSSS") == ssss;
}

} // namespace

int Slot_mastro(Tabella &tab_aut, Parte_conto parte, int mmcc)
{
    if (mmcc <= 0)
        return 0;
    tab_aut.Refresh();
    tab_aut.GoTop();
    if (tab_aut.Eof())
        return 0;
    for (int n = 1; n <= 5; ++n)
        if (tab_aut.GetLong(Campo_slot(parte, false, n)) == mmcc)
            return n;
    return 0;
}

int Sottoconto_proposto(Tabella &tab_aut, Parte_conto parte, int mmcc)
{
    const int n = Slot_mastro(tab_aut, parte, mmcc);
    return n > 0 ? tab_aut.GetLong(Campo_slot(parte, true, n)) + 1 : 0;
}

Esito_sottoconto Assegna_sottoconto(const Richiesta_sottoconto &r, int &ssss, QString &errore)
{
    Tabella &aut = *r.tab_aut;
    Tabella &anag = *r.anagrafica;
    ssss = 0;
    errore.clear();
    bool bloccato = false;
    try {
        aut.Refresh();
        aut.GoTop();
        if (aut.Eof()) {
            errore = QStringLiteral("ATTENZIONE !\n\nTabella Automatismi non disponibile");
            return Esito_sottoconto::Tabella_occupata;
        }
        const uint32_t rec = aut.RecNo();
        bloccato = r.blocca ? r.blocca(aut, rec) : aut.Rlock(rec);
        if (!bloccato) {
            errore = QStringLiteral("ATTENZIONE !\n\nTabella Automatismi non disponibile");
            return Esito_sottoconto::Tabella_occupata;
        }
        aut.Go(rec); // the lock re-read the record: counters as committed now
        int slot = 0;
        for (int n = 1; n <= 5 && slot == 0; ++n)
            if (aut.GetLong(Campo_slot(r.parte, false, n)) == r.mmcc && r.mmcc > 0)
                slot = n;
        int scelto = r.ssss;
        Esito_sottoconto esito = Esito_sottoconto::Assegnato;
        if (scelto > 0) {
            // A typed number: taken meanwhile by another workstation?
            if (Coppia_esistente(anag, r.mmcc, scelto)) {
                errore = QStringLiteral("ATTENZIONE !\n\nIl codice selezionato già esiste");
                esito = Esito_sottoconto::Codice_esistente;
            }
        } else if (slot == 0) {
            errore = QStringLiteral("ATTENZIONE ! Inserire il MastroConto");
            esito = Esito_sottoconto::Mastro_assente;
        } else {
            const std::string contatore = Campo_slot(r.parte, true, slot);
            int i = aut.GetLong(contatore);
            for (;;) {
                Togli_messaggio_in_coda();
                ++i;
                if (i > 9999) {
                    errore = r.parte == Parte_conto::Fornitore
                                 ? QStringLiteral("ATTENZIONE !\n\nSuperato il limite di 9999 sottoconti.\n"
                                                  "Impossibile inserire Fornitori con il MMCC selezionato")
                                 : QStringLiteral("ATTENZIONE !\n\nSuperato il limite di 9999 sottoconti.\n"
                                                  "Impossibile inserire Clienti con il MMCC selezionato");
                    esito = Esito_sottoconto::Limite_superato;
                    break;
                }
                if (i < 1 || Coppia_esistente(anag, r.mmcc, i))
                    continue;
                break;
            }
            if (esito == Esito_sottoconto::Assegnato) {
                scelto = i;
                aut.Go(rec);
                aut.Replace(contatore, R_INTEGER, double(i));
                aut.Commit();
            }
        }
        if (esito == Esito_sottoconto::Assegnato && r.aggiungi && !r.aggiungi(r.mmcc, scelto))
            esito = Esito_sottoconto::Errore;
        aut.Unlock(rec);
        bloccato = false;
        if (esito == Esito_sottoconto::Assegnato)
            ssss = scelto;
        return esito;
    } catch (const TableError &e) {
        if (bloccato) {
            try {
                aut.Unlock(0);
            } catch (const TableError &) {
                // the table is broken; its error is the one reported
            }
        }
        errore = QString::fromUtf8(e.what());
        return Esito_sottoconto::Errore;
    }
}

uint32_t Scrivi_riga_piano_conti(Tabella &piacon, int mmcc, int ssss, const QString &nome, uint32_t record,
                                 Registrazione *registrazione)
{
    piacon.Refresh();
    bool trovata = false;
    if (record > 0 && record <= piacon.RecCount()) {
        piacon.Go(record);
        trovata = !piacon.IsDeleted() && piacon.GetLong("PC_MMCC") == mmcc && piacon.GetLong("PC_SSSS") == ssss;
    }
    if (!trovata) {
        piacon.SetOrder(1);
        trovata = piacon.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) &&
                  piacon.GetLong("PC_MMCC") == mmcc && piacon.GetLong("PC_SSSS") == ssss;
    }
    if (!trovata) {
        if (registrazione)
            registrazione->Accoda(piacon);
        else
            piacon.AppendBlank();
        piacon.Replace("PC_MMCC", R_INTEGER, double(mmcc));
        piacon.Replace("PC_SSSS", R_INTEGER, double(ssss));
    } else if (registrazione) {
        registrazione->Prima_di_modificare(piacon);
    }
    piacon.ReplaceString("PC_DESCRIZ", nome);
    piacon.Commit();
    return piacon.RecNo();
}

} // namespace vorn
