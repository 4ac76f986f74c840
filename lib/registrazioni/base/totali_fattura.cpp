#include "lib/registrazioni/base/totali_fattura.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/riepilogo_iva.h"
#include "lib/documenti/base/scadenze.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/liste/ricerche_documenti.h"

#include <string>

namespace vorn {

namespace {

bool daTotfat(Tabella &tf, uint32_t record, Totali_fattura_salvata &t)
{
    tf.Go(record);
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i + 1);
        t.iva[i].codice = tf.GetTrimString(("C_IVA" + n).c_str()).toUpper();
        t.iva[i].imponibile = tf.GetDouble(("T_IMP" + n).c_str());
        t.iva[i].iva = tf.GetDouble(("T_IVA" + n).c_str());
        t.imponibile = Arrotonda(2, t.imponibile + t.iva[i].imponibile);
        t.imposta = Arrotonda(2, t.imposta + t.iva[i].iva);
    }
    for (int i = 0; i < 8; ++i) {
        const std::string n = std::to_string(i + 1);
        t.rate[i].tipo = tf.GetInteger(("SCA_TIPO" + n).c_str());
        t.rate[i].scadenza = tf.GetDate(("SCA_DATA" + n).c_str());
        t.rate[i].importo = tf.GetDouble(("SCA_IMPO" + n).c_str());
    }
    t.documento = tf.GetDouble("T_FATTURA");
    t.ritenuta = tf.GetDouble("T_SPEINCAS");
    t.da_totfat = true;
    return true;
}

} // namespace

QString Totali_fattura_salvata::Primo_codice_iva() const
{
    for (const Slot &s : iva)
        if (!s.codice.isEmpty())
            return s.codice;
    return {};
}

bool Leggi_totali_fattura(const Archivi_totali_fattura &a, Totali_fattura_salvata &t)
{
    t = Totali_fattura_salvata();
    Tabella &f = *a.fatture;
    const int numero = f.GetLong("NUMERO");
    const QDate data = f.GetDate("DATA");
    const int causale = f.GetInteger("CODCAUSA");
    bool contabilizzata = false;
    if (a.totfat != nullptr) {
        const int r = Trova_totali_fattura(numero, causale, Data_testo(data), contabilizzata, a.totfat);
        if (r > 0)
            return daTotfat(*a.totfat, uint32_t(r), t);
    }
    const QString tipo = f.GetTrimString("TIPO_CAUSA").toUpper();
    const QString eseiva = f.GetTrimString("ESEIVA");
    const double s1 = f.GetDouble("SCONTO1"), s2 = f.GetDouble("SCONTO2"), sp = f.GetDouble("SCONTOPAG");
    const double acconto_salvato = f.GetDouble("ACCONTO");
    const int pagamento = f.GetInteger("PAGAMENTO");
    QStringList testi;
    for (double v : {s1, s2, sp})
        testi << (v != 0 ? Arrotonda_testo(2, v).replace(u'.', u',') : QString());
    const QString sconti = testi.join(u' ').trimmed();

    // The stored lines into the summary; the ".8" stamps apart.
    Riepilogo_iva riepilogo, senza_bolli;
    Tabella &m = *a.fatmov;
    m.Refresh();
    m.SetOrder(1);
    m.SetSoftSeek(true);
    m.Seek(Numero_con_spazi(numero, 6) + Data_chiave(data) + Numero_con_spazi(causale, 3));
    m.SetSoftSeek(false);
    for (;
         !m.Eof() && m.GetLong("NUMERO") == numero && m.GetDate("DATA") == data && m.GetInteger("CODCAUSA") == causale;
         m.Skip(1)) {
        if (m.IsDeleted())
            continue;
        const QString articolo = m.GetTrimString("ARTICOLO");
        if (articolo.isEmpty())
            continue;
        const QString speciale = Codice_riga_speciale(articolo);
        const QString um = m.GetString("UM").toUpper().left(2).leftJustified(2, u' ');
        const bool garanzia = m.GetTrimString("GARANZIA").toUpper() == u"S";
        bool spesa = !speciale.isEmpty() && speciale != u".2";
        if (!spesa && m.GetTrimString("TIPO").toUpper() == u"V" && a.artvar != nullptr && a.artvar->IsOpen()) {
            a.artvar->SetOrder(1);
            spesa =
                a.artvar->Seek(articolo.toUpper().leftJustified(20, u' ')) && a.artvar->GetInteger("TIPOCODICE") == 1;
        }
        const double importo = m.GetDouble("IMPORTO");
        double riga = importo;
        if (!Unita_omaggio(um) && !garanzia && !spesa)
            riga = Arrotonda(2, Importo_riga_record(m, 2, articolo, m.GetDouble("QTA"), {s1, s2, sp}));
        if (speciale == u".3" || um.trimmed() == u"SM" || garanzia)
            continue;
        for (Riepilogo_iva *r : {&riepilogo, &senza_bolli}) {
            if (r == &senza_bolli && speciale == u".8")
                continue;
            Parametri_ripartizione_iva p{.codice_riga = m.GetTrimString("IVA").toUpper(),
                                         .codice_sostitutivo = eseiva,
                                         .marcatore = um.trimmed(),
                                         .testo_sconti = sconti,
                                         .importo_prima = importo,
                                         .importo_dopo = spesa ? importo : riga,
                                         .escluso_da_sconti = spesa,
                                         .messaggi = false};
            Ripartizione_iva_riga(*a.tab_iva, *r, p);
            if (p.stato != IVA_AGGIUNTA)
                return false;
        }
    }
    const Somme_riepilogo_iva somme = Somma_riepilogo_iva(riepilogo);
    for (int i = 0; i < riepilogo.usate && i < 6; ++i) {
        t.iva[i].codice = riepilogo.righe[i].codice.trimmed();
        t.iva[i].imponibile = riepilogo.righe[i].imponibile;
        t.iva[i].iva = riepilogo.righe[i].iva;
    }
    t.imponibile = somme.imponibile;
    t.imposta = somme.iva;
    t.documento = Arrotonda(2, somme.imponibile + somme.iva);
    if (a.fatalt != nullptr && a.fatalt->IsOpen()) {
        a.fatalt->SetOrder(1);
        if (a.fatalt->Seek(Numero_con_spazi(numero, 6) + Data_chiave(data) + Numero_con_spazi(causale, 3)))
            t.ritenuta = a.fatalt->GetDouble("RA_IMPO");
    }

    // The instalments, as the save split them.
    Tabella &cp = *a.condpag;
    cp.Refresh();
    if (pagamento <= 0 || uint32_t(pagamento) > cp.RecCount())
        return true;
    cp.Go(uint32_t(pagamento));
    if (cp.IsDeleted())
        return true;
    const int numero_rate = Conta_rate_effetti(cp, true);
    if (numero_rate <= 0)
        return true;
    const Somme_riepilogo_iva base = Somma_riepilogo_iva(senza_bolli);
    const bool contanti = Rate_contanti(cp, false) || Rate_contanti(cp, true);
    // A split-payment invoice stores its VAT inside ACCONTO.
    double acconto = contanti ? 0.0 : Arrotonda(2, acconto_salvato - (somme.split_payment ? somme.iva : 0.0));
    if (acconto < 0)
        acconto = 0;
    Tabella chiusa{QStringLiteral("TAB_AGG")};
    Tabella &agg = a.tab_agg != nullptr ? *a.tab_agg : chiusa;
    if (agg.IsOpen()) {
        agg.Refresh();
        agg.GoTop();
    }
    double rate[8] = {}, spese[8] = {};
    QString etichette[8], scadenze[8];
    Calcola_rate(cp, agg,
                 {.numero_rate = numero_rate,
                  .imponibile = base.imponibile,
                  .gia_pagato = Arrotonda(2, acconto + t.ritenuta),
                  .iva = somme.split_payment ? 0.0 : base.iva,
                  .importi = rate,
                  .spese = spese,
                  .etichette = etichette});
    Calcola_scadenze(Data_testo(data), scadenze, cp);
    if (contanti)
        for (int k = 1; k <= 8; ++k)
            if (cp.GetInteger(("TIPO" + std::to_string(k)).c_str()) == 1) {
                rate[k - 1] = 0;
                break;
            }
    const bool senza_spese = tipo == u"N" || tipo == u"K";
    int slot = 0;
    for (int r = 0; r < 8; ++r) {
        const QDate scadenza = QDate::fromString(scadenze[r], QStringLiteral("dd.MM.yyyy"));
        if (rate[r] <= 0 || !scadenza.isValid())
            continue;
        Totali_fattura_salvata::Rata &x = t.rate[slot++];
        x.tipo = etichette[r].left(2).trimmed().toInt();
        x.scadenza = scadenza;
        x.importo = Arrotonda(2, rate[r] + (senza_spese ? 0.0 : spese[r]));
    }
    return true;
}

uint32_t Scrivi_totali_contabili(Registrazione &reg, Tabella &tf, uint32_t record, const Totali_contabili &t)
{
    Q_ASSERT(t.righe_iva.size() <= 6 && t.ricavi.size() <= 12);
    if (record > 0) {
        tf.Go(record);
        reg.Prima_di_modificare(tf);
    } else {
        reg.Accoda(tf);
    }
    if (t.stato)
        tf.ReplaceDouble("STATUS", *t.stato);
    tf.ReplaceString("TIPO", t.tipo);
    tf.ReplaceDate("DATA", t.data);
    tf.ReplaceLong("NUMERO", t.numero);
    tf.ReplaceDouble("CAUSAM", t.causale_magazzino);
    tf.ReplaceDouble("CAUSALE", t.causale_contabile);
    tf.ReplaceDouble("MMCC_CLI", t.mmcc);
    tf.ReplaceDouble("SSSS_CLI", t.ssss);
    if (t.pagamento)
        tf.ReplaceDouble("PAGAMENTO", *t.pagamento);
    tf.ReplaceString("TIPOPAGCAS", t.tipo_pagamento_cassa);
    tf.ReplaceDouble("T_FATTURA", t.totale);
    tf.ReplaceDouble("T_IVA", t.iva);
    for (size_t k = 0; k < 6; ++k) {
        const std::string n = std::to_string(k + 1);
        const Totali_contabili::Iva v = k < t.righe_iva.size() ? t.righe_iva[k] : Totali_contabili::Iva{};
        tf.ReplaceString("C_IVA" + n, v.codice);
        tf.ReplaceDouble("T_IMP" + n, v.imponibile);
        tf.ReplaceDouble("T_IVA" + n, v.iva);
    }
    for (size_t k = 0; k < 12; ++k) {
        const std::string n = std::to_string(k + 1);
        const Totali_contabili::Ricavo v = k < t.ricavi.size() ? t.ricavi[k] : Totali_contabili::Ricavo{};
        tf.ReplaceDouble("MMCC" + n, v.mmcc);
        tf.ReplaceDouble("SSSS" + n, v.ssss);
        tf.ReplaceDouble("I_IMP" + n, v.importo);
    }
    tf.ReplaceLong("COMMESSA", t.commessa);
    if (t.fattura) {
        const Totali_contabili::Fattura &f = *t.fattura;
        tf.ReplaceDouble("T_BOLLI", f.bolli);
        tf.ReplaceDouble("T_ACCONTO", f.acconto);
        tf.ReplaceDouble("N_RIF_FAT", f.rif_fattura);
        tf.ReplaceDouble("MMCC_SPL", f.mmcc_split);
        tf.ReplaceDouble("SSSS_SPL", f.ssss_split);
        tf.ReplaceDouble("T_IVA17TER", f.iva_split);
        tf.ReplaceDouble("COSTOIVA", f.costo_iva);
        tf.ReplaceString("DESCBENE", f.bene_usato);
        tf.ReplaceDate("DATARIFIVA", f.data_rif_iva);
        tf.ReplaceDouble("T_SPEINCAS", f.ritenuta);
        Q_ASSERT(f.rate.size() <= 8);
        for (size_t k = 0; k < 8; ++k) {
            const std::string n = std::to_string(k + 1);
            const Totali_contabili::Rata v = k < f.rate.size() ? f.rate[k] : Totali_contabili::Rata{};
            tf.ReplaceDouble("SCA_TIPO" + n, v.tipo);
            tf.ReplaceDate("SCA_DATA" + n, v.scadenza);
            tf.ReplaceDouble("SCA_IMPO" + n, v.importo);
        }
    }
    tf.Commit();
    Rileggi_dopo_commit(tf);
    return tf.RecNo();
}

} // namespace vorn
