#include "lib/documenti/movimenti_automatici.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/giacenze.h"
#include "lib/documenti/importi.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"

#include <QDate>

#include <vector>

namespace vorn {

namespace {

// Header of a customer order by number and date, 0 when missing.
uint32_t trovaOrdine(Tabella &ordcli, int numero, const QDate &data)
{
    ordcli.Refresh();
    ordcli.SetOrder(1);
    if (!ordcli.Seek(Numero_con_spazi(numero, 6) + Data_chiave(data)))
        return 0;
    return ordcli.GetInteger("NUMERO") == numero && ordcli.GetDate("DATA") == data ? ordcli.RecNo() : 0;
}

void accoda(Tabella &t)
{
    if (Registrazione *r = Registrazione_corrente())
        r->Accoda(t);
    else
        t.AppendBlank();
}

} // namespace

bool Genera_movimento_automatico(const Parametri_movimento_automatico &p)
{
    Tabella &buffer = p.buffer, &righe = p.righe, &testata = p.testata, &causali = p.causali, &articoli = p.articoli,
            &depositi = p.depositi, &tab_mag = p.tab_mag, &ordcli = p.ordcli, &ordmovc = p.ordmovc;
    const uint32_t record_testata = p.record_testata;
    const int causale = p.causale;
    Tabella movmag(QStringLiteral("MOVMAG")), movdet(QStringLiteral("MOVDET"));
    if (!Apri_archivi(false, {&movmag, &movdet}, {}, p.tabm2, true))
        return false;
    struct Chiusura
    {
        Tabella &a, &b;
        ~Chiusura()
        {
            a.Unlock(0);
            b.Unlock(0);
            a.Close();
            b.Close();
        }
    } chiusura{movmag, movdet};
    if (!Blocca_tabella(movmag) || !Blocca_tabella(movdet))
        return false;

    tab_mag.Refresh();
    tab_mag.GoTop();
    const int64_t n = int64_t(tab_mag.GetLong("N_REGISTRA")) + 1;
    const bool depositi_attivi = tab_mag.GetTrimString("DEPOSITI").toUpper() == u"S";
    if (n <= 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl Numero Movimento assegnato in automatico è inferiore o "
                                        "uguale a zero.\n\nImpossibile generare il Movimento."));
        return false;
    }
    if (n >= 1000000) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSuperato il limite numerazione dei Movimenti.\n\nImpossibile "
                                        "generare il Movimento."));
        return false;
    }
    movmag.SetOrder(1);
    movmag.SetSoftSeek(true);
    movmag.Seek(Numero_con_spazi(n, 6));
    movmag.SetSoftSeek(false);
    if (!movmag.Eof() && movmag.GetLong("N_REGISTRA") == n) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl N° Movimento assegnato in automatico è già presente in "
                                        "archivio.\nControllare il Movimento n° ") +
                         QString::number(n) + QStringLiteral(" del ") + movmag.GetDateString("DATA_REG") +
                         QStringLiteral("\n") + QStringLiteral("\n") +
                         QStringLiteral("Impossibile generare il Movimento."));
        return false;
    }

    // The counter goes first: a failure further on leaves it advanced, and
    // an undo never takes it back (a number taken stays taken).
    tab_mag.ReplaceDouble("N_REGISTRA", double(n));
    tab_mag.Commit();
    Rileggi_dopo_commit(tab_mag);

    testata.Go(record_testata);
    const QDate data = testata.GetDate("DATA");
    const int mmcc = testata.GetInteger("MMCC"), ssss = testata.GetInteger("SSSS");
    auto deposito = [&](const char *campo) {
        const int d = testata.GetInteger(campo);
        return d >= 1 && d <= 32 ? d : 0;
    };
    const int dep_entra = deposito("DEPENTRATA"), dep_esce = deposito("DEPUSCITA");

    causali.Go(uint32_t(std::max(causale, 0)));
    const QString cli_for = causali.Eof() ? QString() : causali.GetTrimString("CLI_FOR").toUpper();
    const QString tipo_causale = causali.Eof() ? QString() : causali.GetTrimString("TIPO").toUpper();
    const bool cliente = cli_for == u"C";
    const char *campo_netto = righe.FieldNum("IMPXFAT") ? "IMPXFAT" : "IMPNETTO";

    std::vector<uint32_t> ordini;
    QStringList chiavi_ordini;
    bool completo = true;
    const uint32_t righe_buffer = buffer.RecCount();
    for (uint32_t b = 1; b <= righe_buffer; ++b) {
        buffer.Go(b);
        if (buffer.Eof() || buffer.IsDeleted())
            continue;
        const int punta = buffer.GetInteger("PUNTA");
        if (punta <= 0)
            continue;
        righe.Go(uint32_t(punta));
        if (righe.Eof())
            continue;
        const QString articolo = righe.GetTrimString("ARTICOLO");
        const QString speciale = Codice_riga_speciale(articolo);
        if (speciale == u".3")
            continue;
        const double qta = righe.GetDouble("QTA");
        const double netto = righe.GetDouble(campo_netto);
        const int numero_ordine = righe.GetInteger("ORDINE");
        const QDate data_ordine = righe.GetDate("DATAORD");
        const int rec_ordine = buffer.GetInteger("RECOCFPRE");
        const bool legata = numero_ordine > 0 && rec_ordine > 0 && data_ordine.isValid() && cliente && qta != 0;
        if (legata) {
            const QString chiave = Numero_con_zeri(numero_ordine, 6) + Data_chiave(data_ordine);
            if (!chiavi_ordini.contains(chiave)) {
                chiavi_ordini << chiave;
                if (const uint32_t r = trovaOrdine(ordcli, numero_ordine, data_ordine))
                    ordini.push_back(r);
            }
        }

        accoda(movdet);
        movdet.ReplaceDouble("N_REGISTRA", double(n));
        movdet.ReplaceDate("DATA_REG", data);
        movdet.ReplaceDouble("CAUSALE", causale);
        for (const char *c : {"ARTICOLO", "DESC", "UM", "IVA", "NLOTTO"})
            movdet.ReplaceString(c, righe.GetString(c));
        for (const char *c : {"QTA", "PREZZO", "IMPORTO", "SCONTO1", "SCONTO2", "SCONTOLIST"})
            movdet.ReplaceDouble(c, righe.GetDouble(c));
        movdet.ReplaceString("TIPO", buffer.GetTrimString("TIPOPRE"));
        movdet.ReplaceString("TIPOMOV", QStringLiteral("S"));
        movdet.ReplaceDouble("IMPORTONET", netto);
        if (cliente) {
            movdet.ReplaceDouble("MMCC", mmcc);
            movdet.ReplaceDouble("SSSS", ssss);
        }
        if (legata) {
            movdet.ReplaceDouble("ORDINE", numero_ordine);
            movdet.ReplaceDate("DATAORD", data_ordine);
            movdet.ReplaceDouble("DETTAGLIO", righe.GetDouble("DETTAGLIO"));
        }
        movdet.Commit();
        Rileggi_dopo_commit(movdet);

        const int rec_articolo = buffer.GetInteger("RECARTPRE");
        if (buffer.GetTrimString("TIPOPRE").toUpper() == u"A" && rec_articolo > 0) {
            Riga_magazzino riga;
            riga.quantita = qta;
            riga.valore = netto;
            riga.record_articolo = uint32_t(rec_articolo);
            riga.data_movimento = data.isValid() ? data.toString(QStringLiteral("dd.MM.yyyy")) : QString();
            riga.depositi = depositi_attivi;
            riga.deposito_entrata = dep_entra;
            riga.deposito_uscita = dep_esce;
            riga.impegni = numero_ordine > 0;
            riga.tabella_depositi = &depositi;
            causali.Go(uint32_t(causale));
            if (!Aggiorna_progressivi(true, causali, articoli, riga)) {
                completo = false;
                break;
            }
        }

        static const QString non_merce = QStringLiteral("|.1|.3|.4|.5|.6|.8|.9|");
        const bool merce = speciale.isEmpty() || !non_merce.contains(QLatin1Char('|') + speciale + QLatin1Char('|'));
        if (merce && legata) {
            Riga_progressivi r;
            if (!r.Apri(ordmovc, uint32_t(rec_ordine))) {
                completo = false;
                break;
            }
            r.Somma("QTACONS", qta, 3);
            r.Chiudi();
        }
    }
    if (!completo)
        return false;

    accoda(movmag);
    movmag.ReplaceDouble("N_REGISTRA", double(n));
    movmag.ReplaceDate("DATA_REG", data);
    movmag.ReplaceDouble("CAUSALE", causale);
    movmag.ReplaceString("TIPO", tipo_causale);
    movmag.ReplaceString("SCELTACF", cli_for);
    if (cliente) {
        movmag.ReplaceDouble("MMCC", mmcc);
        movmag.ReplaceDouble("SSSS", ssss);
    }
    if (depositi_attivi) {
        movmag.ReplaceDouble("DEP_ESCE", dep_esce);
        movmag.ReplaceDouble("DEP_ENTRA", dep_entra);
    }
    for (const char *c :
         {"LISTINO", "SCONTO1", "SCONTO2", "SCONTOPAG", "TMER", "TSCO", "TSPE", "TNET", "TIMP", "TIVA", "TGEN"})
        movmag.ReplaceDouble(c, testata.GetDouble(c));
    movmag.Commit();
    Rileggi_dopo_commit(movmag);

    // State of the orders the lines came from.
    for (const uint32_t rec : ordini) {
        ordcli.Go(rec);
        if (ordcli.Eof())
            continue;
        const QString stato = Stato_ordine_cliente(ordmovc, ordcli.GetInteger("NUMERO"), ordcli.GetDate("DATA"));
        if (stato == ordcli.GetTrimString("STATO").toUpper())
            continue;
        // The state is derived (an undo recomputes it), the last date a
        // last value (an undo puts it back only where still this one).
        Riga_progressivi r;
        if (!r.Apri(ordcli, rec))
            return false;
        r.Scrivi_stato_ordine(stato, ordmovc);
        if (data.isValid() && (!ordcli.GetDate("DATAULT").isValid() || data > ordcli.GetDate("DATAULT")))
            r.Scrivi_data("DATAULT", data);
        r.Chiudi();
    }
    return true;
}

QString Stato_ordine_cliente(Tabella &ordmovc, int numero, const QDate &data_ordine)
{
    double ordinato = 0, consegnato = 0;
    ordmovc.Refresh();
    ordmovc.SetOrder(1);
    ordmovc.SetSoftSeek(true);
    ordmovc.Seek(Numero_con_spazi(numero, 6) + Data_chiave(data_ordine));
    ordmovc.SetSoftSeek(false);
    for (; !ordmovc.Eof() && ordmovc.GetInteger("NUMERO") == numero && ordmovc.GetDate("DATA") == data_ordine;
         ordmovc.Skip(1)) {
        ordinato = Arrotonda(3, ordinato + ordmovc.GetDouble("QTAORD"));
        consegnato = Arrotonda(3, consegnato + ordmovc.GetDouble("QTACONS"));
    }
    return consegnato == 0 ? QStringLiteral("I") : consegnato < ordinato ? QStringLiteral("P") : QStringLiteral("E");
}

} // namespace vorn
