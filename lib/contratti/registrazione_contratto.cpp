#include "lib/contratti/registrazione_contratto.h"

#include "lib/archivi/archivi.h"
#include "lib/contratti/contratto_vendita.h"
#include "lib/contratti/scheda_contratto.h"
#include "lib/contratti/totali_contratto.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/base/controlli_righe_documento.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/prezzi.h"
#include "lib/documenti/documento_base.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/documenti/sottoconti.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <set>

namespace vorn {

namespace {

const QString Pagina_contratto = QStringLiteral("dxTS_DATI");
const QString Pagina_importi = QStringLiteral("dxTS_IMPORTI");
const QString Pagina_acconti = QStringLiteral("dxTS_ACCONTI");
const QString Pagina_permuta = QStringLiteral("dxTS_PERMUTA");

QString testoDi(const QHash<QString, QVariant> &v, const QString &k)
{
    return v.value(k).toString().trimmed();
}

double numeroDi(const QHash<QString, QVariant> &v, const QString &k)
{
    return v.value(k).toDouble();
}

QDate dataDi(const QHash<QString, QVariant> &v, const QString &k)
{
    const QVariant x = v.value(k);
    if (x.typeId() == QMetaType::QDate)
        return x.toDate();
    return QDate::fromString(x.toString().trimmed(), QStringLiteral("dd.MM.yyyy"));
}

QString codice20c(const QString &c)
{
    return c.trimmed().toUpper().leftJustified(20, u' ', true);
}

bool rifiuta(Esito_contratto &e, const QString &messaggio, const QString &campo, const QString &pagina = {})
{
    Mostra_messaggio(messaggio);
    e.campo = campo;
    if (!pagina.isEmpty())
        e.pagina = pagina;
    return false;
}

bool ivaEsiste(Tabella &tab_iva, const QString &codice)
{
    return !codice.trimmed().isEmpty() && Aliquota_iva(tab_iva, codice.trimmed().toUpper()) >= 0;
}

// A contract with this number under any date and causal (soft seek).
bool numeroUsato(Tabella &contratt, int numero)
{
    contratt.SetOrder(1);
    contratt.SetSoftSeek(true);
    contratt.Seek(Numero_con_spazi(numero, 6));
    contratt.SetSoftSeek(false);
    for (; !contratt.Eof() && contratt.GetLong("NUMERO") == numero; contratt.Skip(1))
        if (!contratt.IsDeleted())
            return true;
    return false;
}

int contatoreContratti(Tabella &tab_con)
{
    tab_con.Refresh();
    tab_con.GoTop();
    return tab_con.Eof() ? 0 : tab_con.GetLong("N_CONTRA");
}

// The price parts of the amounts page: code, amount, VAT code and messages.
struct Parte_controllo
{
    const char *codice, *importo, *iva;
    const char *dati, *codice_iva, *codice_errato;
};

constexpr Parte_controllo Parti_controllo[] = {
    {"CODIMMLIB", "IMPIMMLIB", "ALQIMM", "Immatricolazione o Libretto (Parte Iva)", "Immatricolazione o Libretto",
     "Immatricolazione o Libretto"},
    {"CODIMMLIBE", "IMPIMMLIBE", "ALQIMME", "Immatricolazione o Libretto (Parte Esente)", "Immatricolazione o Libretto",
     "Immatricolazione o Libretto"},
    {"CODTAR", "IMPTAR", "ALQTAR", "Targhetta (Parte Iva)", "Targhetta", "Targhetta"},
    {"CODTARE", "IMPTARE", "ALQTARE", "Targhetta (Parte Esente)", "Targhetta", "Targhetta"},
    {"CODPAS", "IMPPAS", "ALQPAS", "Passaggio di Proprietà (Parte Iva)", "Passaggio di Proprietà",
     "Passaggio di Proprietà"},
    {"CODPASE", "IMPPASE", "ALQPASE", "Passaggio di Proprietà (Parte Esente)", "Passaggio di Proprietà",
     "Passaggio di Proprietà"},
    {"CODPRO1", "IMPPRO1", "ALQPRO1", "la Promozione 1 (Parte Concessionario)", "Promozione 1", "Promozione 1"},
    {"CODPRO2", "IMPPRO2", "ALQPRO2", "la Promozione 1 (Parte Casa Madre)", "Promozione 1", "Promozione 1"},
    {"CODPRO3", "IMPPRO3", "ALQPRO3", "la Promozione 2 (Parte Concessionario)", "Promozione 2", "Promozione 2"},
    {"CODPRO4", "IMPPRO4", "ALQPRO4", "la Promozione 2 (Parte Casa Madre)", "Promozione 2", "Promozione 2"},
    {"CODROT1", "IMPROT1", "ALQROT1", "la Rottamazione (Parte Concessionario)", "Rottomazione", "Rottamazione"},
    {"CODROT2", "IMPROT2", "ALQROT2", "la Rottamazione (Parte Statale)", "Rottomazione", "Rottamazione"},
    {"CODROT3", "IMPROT3", "ALQROT3", "la Rottamazione (Parte Statale)", "Rottomazione", "Rottamazione"},
};

QString prefissoDati(const char *dati)
{
    return QStringLiteral("ATTENZIONE ! Dati per ") + QString::fromUtf8(dati) + QStringLiteral(" non corretti");
}

bool controllaRighe(Contratto_vendita &c, const Stato_contratto &s, Esito_contratto &e)
{
    Tabella &b = c.Buffer();
    Tabella &tab_iva = c.Tabella_di(QStringLiteral("TAB_IVA"));
    Tabella &tab_mag = c.Tabella_di(QStringLiteral("TAB_MAG"));
    Tabella &articoli = c.Tabella_di(QStringLiteral("ARTICOLI"));
    Tabella &tab_cls = c.Tabella_di(QStringLiteral("TAB_CLS"));
    Tabella &piacon = c.Tabella_di(QStringLiteral("PIACON"));
    tab_mag.Refresh();
    tab_mag.GoTop();
    const double ricarico = tab_mag.Eof() ? 0 : tab_mag.GetDouble("MAGGSCOSTO");
    QString iva_sconto_merce = tab_mag.Eof() ? QString() : tab_mag.GetTrimString("SCO_MERCE").toUpper();
    if (!iva_sconto_merce.isEmpty() && Aliquota_iva(tab_iva, iva_sconto_merce) < 0)
        iva_sconto_merce.clear();
    // The customer's NOTE2 with "--" exempts the lines from the minimum price.
    bool senza_minimo = false;
    if (s.record_cliente > 0) {
        Tabella &clienti = c.Tabella_di(QStringLiteral("CLIENTI"));
        clienti.Refresh();
        clienti.Go(s.record_cliente);
        senza_minimo = !clienti.Eof() && clienti.GetString("NOTE2").contains(u"--");
    }
    // The causal's goods accounts.
    bool conti_merci = false;
    if (s.causale > 0) {
        Tabella &causamag = c.Tabella_di(QStringLiteral("CAUSAMAG"));
        causamag.Refresh();
        causamag.Go(uint32_t(s.causale));
        conti_merci = !causamag.Eof() && causamag.GetTrimString("MERCI").toUpper() == u"S";
    }
    QStringList codici_iva;
    QString ripetuti; // codes met, each padded to 20 and followed by "||"
    bool chiedi = true;
    for (uint32_t r = 1; r <= b.RecCount(); ++r) {
        b.Go(r);
        if (b.IsDeleted() || b.GetInteger("ELIMINATO") != 0 || Riga_vuota_documento(b))
            continue;
        const QString codice = b.GetTrimString("ARTICOLO").toUpper();
        const QString prefisso = codice.left(2);
        const QString tipo = b.GetTrimString("TIPO").toUpper();
        const int tipocodice = b.GetInteger("TIPOCODICE"), tipoinp = b.GetInteger("TIPOINP");
        const bool speciale = prefisso == u".1" || prefisso == u".3" || prefisso == u".5";
        const bool prezzata = !speciale && (tipocodice == 0 || tipoinp == 0);
        const bool a_importo = prefisso == u".1" || prefisso == u".5" || (tipocodice == 1 && tipoinp == 1);
        const QString riga = QString::number(r);
        if (codice.isEmpty())
            return rifiuta(e, QStringLiteral("ATTENZIONE ! Codice non specificato, alla Riga N° ") + riga,
                           QStringLiteral("DBG_CON"));
        if (prezzata && b.GetDouble("QTA") <= 0)
            return rifiuta(
                e, QStringLiteral("ATTENZIONE ! Articolo ") + codice + QStringLiteral(" con qtà non specificata."),
                QStringLiteral("DBG_CON"));
        const QString iva = b.GetTrimString("IVA").toUpper();
        if (prefisso != u".3" && iva.isEmpty())
            return rifiuta(e,
                           QStringLiteral("ATTENZIONE ! Articolo ") + codice +
                               QStringLiteral(" con codice IVA non specificato"),
                           QStringLiteral("DBG_CON"));
        if (prezzata && b.GetDouble("PREZZO") <= 0)
            return rifiuta(e,
                           QStringLiteral("ATTENZIONE ! Codice ") + codice +
                               QStringLiteral(" con prezzo non specificato o minore di zero."),
                           QStringLiteral("DBG_CON"));
        if (!senza_minimo && tipo == u"A" && ricarico > 0) {
            Prezzo_riga_scontato p;
            p.tipo = QStringLiteral("A");
            p.rec_articolo = b.GetInteger("RECART");
            p.prezzo = b.GetDouble("PREZZO");
            p.sconto1 = b.GetDouble("SCONTO1");
            p.sconto2 = b.GetDouble("SCONTO2");
            p.sconto3 = b.GetDouble("SCONTOLIST");
            articoli.Refresh();
            tab_cls.Refresh();
            const bool ok = Controllo_prezzo_minimo(articoli, &tab_cls,
                                                    {.riga = p, .ricarico_minimo = ricarico, .numero_riga = int(r)});
            b.Go(r);
            if (!ok) {
                e.campo = QStringLiteral("DBG_CON");
                return false;
            }
        }
        if (a_importo && b.GetDouble("IMPORTO") <= 0)
            return rifiuta(e,
                           QStringLiteral("ATTENZIONE ! Codice ") + codice +
                               QStringLiteral(" con importo non specificato o minore di zero."),
                           QStringLiteral("DBG_CON"));
        if (tipo == u"A" && chiedi) {
            const QString chiave = codice.leftJustified(20, u' ', true) + QStringLiteral("||");
            if (ripetuti.contains(chiave)) {
                const Scelta_verifica scelta = Verifica_riga(r, QStringLiteral("Articolo movimentato più volte."),
                                                             codice, b.GetTrimString("DESC"));
                if (scelta != Scelta_verifica::accetta && scelta != Scelta_verifica::accetta_tutti) {
                    e.campo = QStringLiteral("DBG_CON");
                    return false;
                }
                if (scelta == Scelta_verifica::accetta_tutti)
                    chiedi = false;
            }
            if (chiedi)
                ripetuti += chiave;
        }
        if (b.GetTrimString("UM").toUpper() == u"SM" && iva_sconto_merce.isEmpty())
            return rifiuta(e,
                           QStringLiteral("ATTENZIONE ! Codice \"") + codice +
                               QStringLiteral("\" con Unità di Misura SM errata, alla Riga N° ") + riga,
                           QStringLiteral("DBG_CON"));
        if (prefisso == u".3")
            continue;
        QString presa = iva;
        if (Aliquota_iva(tab_iva, iva) > 0 && !s.esenzione.trimmed().isEmpty())
            presa = s.esenzione.trimmed().toUpper();
        if (Aliquota_iva(tab_iva, presa) < 0)
            return rifiuta(
                e, QStringLiteral("ATTENZIONE ! Codice Iva ") + presa + QStringLiteral(" inesistente in TABELLA IVA"),
                QStringLiteral("DBG_CON"));
        if (!codici_iva.contains(presa))
            codici_iva << presa;
        if (codici_iva.size() > 6)
            return rifiuta(e,
                           QStringLiteral("ATTENZIONE ! Superato il numero massimo di ripartizione IVA. Impossibile "
                                          "confermare l'ordine"),
                           QStringLiteral("DBG_CON"));
        if (conti_merci) {
            const int mmcc = b.GetInteger("MMCC_MERCI"), ssss = b.GetInteger("SSSS_MERCI");
            const bool conto = mmcc >= 1 && ssss >= 1;
            if (tipo != u"A" && !conto)
                return rifiuta(e,
                               QStringLiteral("ATTENZIONE ! Codice ") + codice +
                                   QStringLiteral(" con codice merci/spese non specificato"),
                               QStringLiteral("DBG_CON"));
            if (conto) {
                piacon.Refresh();
                piacon.SetOrder(1);
                if (!piacon.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) ||
                    piacon.GetLong("PC_MMCC") != mmcc || piacon.GetLong("PC_SSSS") != ssss)
                    return rifiuta(e,
                                   QStringLiteral("ATTENZIONE ! Codice ") + codice +
                                       QStringLiteral(" con codice merci/spese errato o inesistente"),
                                   QStringLiteral("DBG_CON"));
            }
        }
    }
    return true;
}

} // namespace

bool Ok_Documento_contratto(Contratto_vendita &c, const QHash<QString, QVariant> &v, const Stato_contratto &s,
                            Totali_contratto &totali, Esito_contratto &e)
{
    e = {};
    e.pagina = Pagina_contratto;
    const bool caricato = c.Caricato();
    if (caricato && c.Chiuso())
        return rifiuta(
            e, QStringLiteral("ATTENZIONE ! Contratto già Fatturato o Annullato. Impossibile effettuare modifiche"),
            QStringLiteral("ED_SIGLA"));
    const QDate data = dataDi(v, QStringLiteral("DATA"));
    // The date as typed, when the form gives it: complete and valid.
    const QString digitata = v.value(QStringLiteral("DATA_DIGITATA")).toString();
    if (!data.isValid() || (v.contains(QStringLiteral("DATA_DIGITATA")) && !Controllo_data(digitata, false, true)))
        return rifiuta(e, QStringLiteral("ATTENZIONE ! Inserire la data del Contratto"), QStringLiteral("ME_DATA"));
    if (v.contains(QStringLiteral("DATA_DIGITATA")) && Completa_data(digitata) != digitata)
        return rifiuta(e, QStringLiteral("ATTENZIONE ! La data del Contratto è errata."), QStringLiteral("ME_DATA"));
    Tabella &ditta = c.Tabella_di(QStringLiteral("DITTA"));
    ditta.Refresh();
    ditta.GoTop();
    const QDate fine = ditta.Eof() ? QDate() : ditta.GetDate("DI_DATAFLA");
    if (fine.isValid() && data > fine)
        return rifiuta(e, QStringLiteral("ATTENZIONE ! Data Contratto superiore al periodo di lavoro"),
                       QStringLiteral("ME_DATA"));
    if (!caricato && s.cassa_attiva && s.data_chiusura_cassa.isValid() && data <= s.data_chiusura_cassa)
        return rifiuta(
            e, QStringLiteral("ATTENZIONE ! Data Contratto inferiore/uguale alla data dell'ultima chiusura di cassa"),
            QStringLiteral("ME_DATA"));
    if (!caricato && s.controllo_data_entrata && data != s.data_proposta)
        return rifiuta(e,
                       QStringLiteral("ATTENZIONE !\n\nLa data del Contratto è inferiore/superiore alla data di ultima "
                                      "entrata.\n\nIl periodo selezionato è stato già elaborato, per questo motivo non "
                                      "è\npossibile inserire o modificare i dati."),
                       QStringLiteral("ME_DATA"));
    const int causale = int(numeroDi(v, QStringLiteral("CODCAUSA")));
    if (causale == 0 || causale != s.causale)
        return rifiuta(e, QStringLiteral("ATTENZIONE ! Selezionare la causale"), QStringLiteral("AE_CODCAUSA"));
    if (int(numeroDi(v, QStringLiteral("MMCC"))) != s.mmcc || int(numeroDi(v, QStringLiteral("SSSS"))) != s.ssss)
        return rifiuta(e, QStringLiteral("ATTENZIONE ! Cliente errato"), QStringLiteral("AE_MMCC"));
    if (testoDi(v, QStringLiteral("CLIENTE")).isEmpty()) {
        if (s.mmcc != 0 && s.ssss != 0)
            return rifiuta(
                e, QStringLiteral("ATTENZIONE ! La ragione sociale non è stata specificata. Verrà ripristinata."),
                QStringLiteral("ED_CLIENTE"));
        return rifiuta(e, QStringLiteral("ATTENZIONE ! Inserire la ragione sociale"), QStringLiteral("ED_CLIENTE"));
    }
    {
        Dati_fiscali f;
        f.solo_avviso = s.fiscale_confermabile;
        f.partita_iva = testoDi(v, QStringLiteral("COD_PARTIV"));
        f.codice_fiscale = testoDi(v, QStringLiteral("COD_FISCAL"));
        Tabella &clienti = c.Tabella_di(QStringLiteral("CLIENTI"));
        f.tabella = &clienti;
        f.ordine = 3;
        f.record = int(s.record_cliente);
        // The personal data: the typed code is compared with the computed one.
        f.calcola = true;
        const QDate nascita = dataDi(v, QStringLiteral("DATANA"));
        f.persona = {.codice_fiscale = f.codice_fiscale,
                     .cognome = testoDi(v, QStringLiteral("COGNOME")),
                     .nome = testoDi(v, QStringLiteral("NOME")),
                     .data_nascita = nascita.isValid() ? nascita.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                     .sesso = testoDi(v, QStringLiteral("SESSO")),
                     .luogo = s.comune_nascita,
                     .identita = testoDi(v, QStringLiteral("LOCANA"))};
        const int esito = Controllo_dati_fiscali(f);
        e.codice_fiscale = f.persona.codice_fiscale.trimmed();
        clienti.SetOrder(1);
        if (esito > 0) {
            e.campo = caricato     ? QStringLiteral("ED_SIGLA")
                      : esito == 1 ? QStringLiteral("ED_COD_PARTIV")
                      : esito == 2 ? QStringLiteral("ED_COD_FISCAL")
                                   : QStringLiteral("ED_CLIENTE");
            return false;
        }
    }
    const int pagamento = int(numeroDi(v, QStringLiteral("PAGAMENTO")));
    if (pagamento == 0 || pagamento != s.pagamento)
        return rifiuta(e, QStringLiteral("ATTENZIONE ! Selezionare il tipo di pagamento"),
                       QStringLiteral("AE_PAGAMENTO"));
    const QString mezzo = testoDi(v, QStringLiteral("MEZZO")).toUpper();
    if (mezzo.isEmpty() || mezzo != s.mezzo.trimmed().toUpper() || s.record_mezzo == 0)
        return rifiuta(e, QStringLiteral("ATTENZIONE ! Selezionare il mezzo"), QStringLiteral("ED_MEZZO"));
    const QString telaio = testoDi(v, QStringLiteral("TELAIO")).toUpper();
    if (telaio != s.telaio.trimmed().toUpper() || (!telaio.isEmpty() && s.record_telaio == 0))
        return rifiuta(e, QStringLiteral("ATTENZIONE ! Telaio errato"), QStringLiteral("ED_TELAIO"));

    Tabella &tab_iva = c.Tabella_di(QStringLiteral("TAB_IVA"));
    c.Ricalcola_accessori();
    totali = Calcola_totali_contratto(tab_iva, Parti_contratto_da(v, s.esenzione), c.Righe_accessori(),
                                      c.Totale_merci_accessori(), c.Totale_spese_accessori());
    if (totali.listino <= 0)
        return rifiuta(e, QStringLiteral("ATTENZIONE ! Selezionare il prezzo del mezzo"), QStringLiteral("AE_PREZZO"),
                       Pagina_importi);
    const QString alqlis = testoDi(v, QStringLiteral("ALQLIS")).toUpper();
    if (alqlis.isEmpty() || alqlis != s.iva_listino.trimmed().toUpper())
        return rifiuta(e, QStringLiteral("ATTENZIONE ! Selezionare il codice Iva per il Prezzo di Listino"),
                       QStringLiteral("ED_ALQLIS"), Pagina_importi);
    if (!ivaEsiste(tab_iva, alqlis))
        return rifiuta(e, QStringLiteral("ATTENZIONE ! Codice Iva per il Prezzo di Listino errato"),
                       QStringLiteral("ED_ALQLIS"), Pagina_importi);
    if (totali.sconto > 0 && testoDi(v, QStringLiteral("ALQSCO")).isEmpty())
        return rifiuta(e, QStringLiteral("ATTENZIONE ! Selezionare il codice IVA per lo sconto del mezzo"),
                       QStringLiteral("ED_ALQSCO"), Pagina_importi);
    Tabella &artvar = c.Tabella_di(QStringLiteral("ARTVAR"));
    for (const Parte_controllo &p : Parti_controllo) {
        const QString codice = testoDi(v, QString::fromLatin1(p.codice)).toUpper();
        const QString iva = testoDi(v, QString::fromLatin1(p.iva)).toUpper();
        const double importo = numeroDi(v, QString::fromLatin1(p.importo));
        if (codice.isEmpty() && importo == 0 && iva.isEmpty())
            continue;
        const QString campo_codice = QStringLiteral("ED_") + QString::fromLatin1(p.codice);
        if (codice.isEmpty() || importo == 0 || iva.isEmpty())
            return rifiuta(e, prefissoDati(p.dati), campo_codice, Pagina_importi);
        if (!ivaEsiste(tab_iva, iva))
            return rifiuta(e,
                           QStringLiteral("ATTENZIONE ! Codice Iva per ") + QString::fromUtf8(p.codice_iva) +
                               QStringLiteral(" errato"),
                           QStringLiteral("ED_") + QString::fromLatin1(p.iva), Pagina_importi);
        artvar.Refresh();
        artvar.SetOrder(1);
        if (!artvar.Seek(codice20c(codice)) || artvar.GetTrimString("CODICE").toUpper() != codice)
            return rifiuta(e,
                           QStringLiteral("ATTENZIONE ! Codice per ") + QString::fromUtf8(p.codice_errato) +
                               QStringLiteral(" errato"),
                           campo_codice, Pagina_importi);
    }

    // Trade-in.
    const QString codice_p = testoDi(v, QStringLiteral("CODICE_P")).toUpper();
    const QString telaio_p = testoDi(v, QStringLiteral("TELAIO_P")).toUpper();
    const QString desc_p = testoDi(v, QStringLiteral("DESC_P"));
    const double importo_p = numeroDi(v, QStringLiteral("IMPORTO_P"));
    if (!(codice_p.isEmpty() && telaio_p.isEmpty() && desc_p.isEmpty() && importo_p <= 0)) {
        if (codice_p.isEmpty() || telaio_p.isEmpty() || desc_p.isEmpty() || importo_p <= 0)
            return rifiuta(e, QStringLiteral("ATTENZIONE ! Dati per la Permuta non corretti"),
                           QStringLiteral("ED_CODICE_P"), Pagina_permuta);
        const QString iva_p = testoDi(v, QStringLiteral("IVA_P")).toUpper();
        if (iva_p.isEmpty())
            return rifiuta(e, QStringLiteral("ATTENZIONE ! Dati per la Permuta non corretti"),
                           QStringLiteral("ED_IVA_P"), Pagina_permuta);
        if (!ivaEsiste(tab_iva, iva_p))
            return rifiuta(e, QStringLiteral("ATTENZIONE ! Codice Iva per la Permuta errato"),
                           QStringLiteral("ED_IVA_P"), Pagina_permuta);
        Tabella &mezzi = c.Tabella_di(QStringLiteral("MEZZI"));
        mezzi.Refresh();
        mezzi.SetOrder(1);
        if (!mezzi.Seek(codice20c(codice_p)) || mezzi.GetTrimString("CODICE").toUpper() != codice_p)
            return rifiuta(e, QStringLiteral("ATTENZIONE ! Codice Mezzo per la Permuta errato"),
                           QStringLiteral("ED_CODICE_P"), Pagina_permuta);
        Tabella &mezzitel = c.Tabella_di(QStringLiteral("MEZZITEL"));
        mezzitel.Refresh();
        mezzitel.SetOrder(1);
        if (mezzitel.Seek(codice20c(codice_p) + codice20c(telaio_p)) &&
            mezzitel.GetTrimString("TELAIO").toUpper() == telaio_p) {
            if (mezzitel.GetTrimString("CODICE").toUpper() != codice_p)
                return rifiuta(
                    e,
                    QStringLiteral("ATTENZIONE ! Il telaio Permuta è già presente in archivio, ma è caricato "
                                   "al Mezzo \"") +
                        mezzitel.GetTrimString("CODICE") + u'"',
                    QStringLiteral("ED_TELAIO_P"), Pagina_permuta);
            if (mezzitel.GetDouble("GIACENZA") > 0)
                return rifiuta(e,
                               QStringLiteral("ATTENZIONE ! Il telaio Permuta è già in giacenza. Impossibile "
                                              "selezionarlo"),
                               QStringLiteral("ED_TELAIO_P"), Pagina_permuta);
        }
    }
    // Consignment mandate of the trade-in owner.
    {
        const QString piva = testoDi(v, QStringLiteral("COD_PARTIVINC")),
                      cf = testoDi(v, QStringLiteral("COD_FISCALINC"));
        const auto come_piva = [](const QString &x) {
            return Controllo_piva_cf(x, false) && !x.isEmpty() && QStringLiteral("07654321").contains(x.at(0));
        };
        const auto conferma = [&](const QString &domanda, const QString &blocco, const QString &campo) {
            if (s.fiscale_confermabile) {
                if (Chiedi_conferma(domanda, QStringLiteral(" Cliente "), 308) == Si)
                    return true;
                e.campo = campo;
                e.pagina = Pagina_permuta;
                return false;
            }
            return rifiuta(e, blocco, campo, Pagina_permuta);
        };
        if (piva.isEmpty() && !cf.isEmpty() && come_piva(cf))
            return rifiuta(
                e,
                QStringLiteral("ATTENZIONE !\n\nNel Conferimento di Incarico la Partita Iva è stata caricata "
                               "sul Codice Fiscale. Impossibile confermare."),
                QStringLiteral("ED_COD_FISCALINC"), Pagina_permuta);
        if (!piva.isEmpty() && !come_piva(piva) &&
            !conferma(
                QStringLiteral("ATTENZIONE !\n\nNel Conferimento di Incarico la Partita Iva è errata. Si è sicuri "
                               "di confermare i dati ?"),
                QStringLiteral("ATTENZIONE ! Nel Conferimento di Incarico la Partita Iva è errata. Impossibile "
                               "confermare."),
                QStringLiteral("ED_COD_PARTIVINC")))
            return false;
        if (!cf.isEmpty() && !Controllo_piva_cf(cf, false) &&
            !conferma(
                QStringLiteral("ATTENZIONE !\n\nNel Conferimento di Incarico il Codice Fiscale è errato. Si è "
                               "sicuri di confermare i dati ?"),
                QStringLiteral("ATTENZIONE ! Nel Conferimento di Incarico il Codice Fiscale è errato. Impossibile "
                               "confermare."),
                QStringLiteral("ED_COD_FISCALINC")))
            return false;
    }

    // Down payments.
    for (int n = 1; n <= 6; ++n) {
        const QString k = QString::number(n);
        const QDate d = dataDi(v, QStringLiteral("DATA_D") + k);
        const double importo = numeroDi(v, QStringLiteral("IMPO_D") + k);
        const QString nota = testoDi(v, QStringLiteral("NOTE_D") + k), tipo = testoDi(v, QStringLiteral("TIPO_D") + k);
        if (d.isValid()) {
            if (d < data)
                return rifiuta(e, QStringLiteral("ATTENZIONE ! Data Deposito/Saldo minore della data del Contratto"),
                               QStringLiteral("ME_DATA_D") + k, Pagina_acconti);
            if (fine.isValid() && d > fine)
                return rifiuta(e, QStringLiteral("ATTENZIONE ! Data Deposito/Saldo superiore al periodo di lavoro"),
                               QStringLiteral("ME_DATA_D") + k, Pagina_acconti);
            const bool bloccato = s.acconto_bloccato[size_t(n - 1)];
            if (s.cassa_attiva && !bloccato && s.data_chiusura_cassa.isValid() && d <= s.data_chiusura_cassa)
                return rifiuta(e,
                               QStringLiteral("ATTENZIONE ! La Data del Deposito/Saldo è inferiore/uguale alla data "
                                              "dell'ultima chiusura di cassa"),
                               QStringLiteral("ME_DATA_D") + k, Pagina_acconti);
            if (s.controllo_data_entrata && !bloccato && s.data_proposta.isValid() && d > s.data_proposta)
                return rifiuta(e,
                               QStringLiteral("ATTENZIONE ! La Data del Deposito/Saldo è superiore alla data di "
                                              "sistema"),
                               QStringLiteral("ME_DATA_D") + k, Pagina_acconti);
        }
        if (!d.isValid() && importo == 0 && nota.isEmpty() && tipo.isEmpty())
            continue;
        if (!d.isValid() || importo == 0 || nota.isEmpty() || (s.cassa_attiva && tipo.isEmpty()))
            return rifiuta(e, QStringLiteral("ATTENZIONE ! Dati per Deposito/Saldo non corretti"),
                           (s.cassa_attiva ? QStringLiteral("ED_TIPO_D") : QStringLiteral("ED_NOTE_D")) + k,
                           Pagina_acconti);
    }

    if (totali.totale <= 0)
        return rifiuta(e, QStringLiteral("ATTENZIONE ! Totale del Contratto minore o uguale a Zero"),
                       QStringLiteral("ED_SIGLA"));
    if (totali.saldo < 0)
        return rifiuta(e, QStringLiteral("ATTENZIONE ! Importo a Saldo del Contratto minore di Zero"),
                       QStringLiteral("ED_SIGLA"));

    const int numero = int(numeroDi(v, QStringLiteral("NUMERO")));
    if (!caricato && numero != 0) {
        Tabella &contratt = c.Tabella_di(QStringLiteral("CONTRATT"));
        contratt.Refresh();
        if (numeroUsato(contratt, numero))
            return rifiuta(e, QStringLiteral("ATTENZIONE ! Contratto già presente in archivio"),
                           QStringLiteral("AE_NUMERO"));
        if (numero > contatoreContratti(c.Tabella_di(QStringLiteral("TAB_CON"))))
            return rifiuta(e, QStringLiteral("ATTENZIONE ! N° Contratto maggiore di quello esistente in tabella"),
                           QStringLiteral("AE_NUMERO"));
    }
    if (!controllaRighe(c, s, e))
        return false;
    // An invoice of a contract not fully paid: asked, then the administrator's password.
    if (s.fattura_richiesta && totali.saldo != 0) {
        const bool si =
            Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nIl Contratto non è completamente saldato.\n\nSi vuole "
                                           "emettere la Fattura ?"),
                            QStringLiteral(" Conferma "), 292) == Si &&
            Richiesta_password_amministratore(QString(),
                                              QStringLiteral(" ATTENZIONE !\n\n Per fatturare un Contratto non saldato "
                                                             "bisogna inputare la\n password di amministratore."),
                                              PSW_AMMINISTRATORE, QString());
        if (!si) {
            e.campo = QStringLiteral("ME_DATA");
            return false;
        }
    }
    return true;
}

namespace {

// CONTRATT fields written from a value of another name.
const QHash<QString, QString> &campiRinominati()
{
    static const QHash<QString, QString> m = {
        {QStringLiteral("INDIRIZZO"), QStringLiteral("INDIRIZZOINC")},
        {QStringLiteral("LOCALITA"), QStringLiteral("LOCALITAINC")},
        {QStringLiteral("CAP"), QStringLiteral("CAPINC")},
        {QStringLiteral("PROVINCIA"), QStringLiteral("PROVINCIAINC")},
        {QStringLiteral("COD_FISCAL"), QStringLiteral("COD_FISCALINC")},
        {QStringLiteral("COD_PARTIV"), QStringLiteral("COD_PARTIVINC")},
    };
    return m;
}

// Fields of the after-sale save of a closed contract.
const QSet<QString> &campiRidotti()
{
    static const QSet<QString> s = {QStringLiteral("SIGLA"),   QStringLiteral("NOTE"),   QStringLiteral("DATA_R"),
                                    QStringLiteral("ORA_R"),   QStringLiteral("ASSI_R"), QStringLiteral("LIBR_R"),
                                    QStringLiteral("BOLL_R"),  QStringLiteral("PROC_R"), QStringLiteral("NOTE1_R"),
                                    QStringLiteral("NOTE2_R"), QStringLiteral("NOTE3_R")};
    return s;
}

bool campoAcconto(const QString &nome)
{
    for (const char *p : {"NOTE_D", "DATA_D", "IMPO_D", "TIPO_D"})
        if (nome.startsWith(QLatin1String(p)) && nome.size() == 7 && nome.at(6) >= u'1' && nome.at(6) <= u'6')
            return true;
    return false;
}

void scriviValore(Tabella &t, int n, const QVariant &x)
{
    const std::string campo = t.FieldName(n).toStdString();
    switch (t.FieldType(n)) {
    case 'D':
        t.ReplaceDate(campo, x.typeId() == QMetaType::QDate
                                 ? x.toDate()
                                 : QDate::fromString(x.toString().trimmed(), QStringLiteral("dd.MM.yyyy")));
        break;
    case 'N':
    case 'F':
        t.ReplaceDouble(campo, x.toDouble());
        break;
    case 'L':
        break;
    default:
        // NOTE3_R keeps its blanks: the road-setting mark is its 40th character.
        t.ReplaceString(campo, campo == "NOTE3_R" ? x.toString() : x.toString().trimmed());
        break;
    }
}

// The values of the CONTRATT record, computed ones over the typed ones.
QHash<QString, QVariant> valoriContratto(const QHash<QString, QVariant> &v, const Stato_contratto &s,
                                         const Totali_contratto &t, bool marca)
{
    QHash<QString, QVariant> r = v;
    for (auto it = campiRinominati().begin(); it != campiRinominati().end(); ++it)
        r.insert(it.key(), v.value(it.value()));
    r.insert(QStringLiteral("PAGAMENTO"), double(s.pagamento));
    r.insert(QStringLiteral("TIPO"), s.tipo_immatricolazione);
    r.insert(QStringLiteral("PREZZO"), t.listino);
    r.insert(QStringLiteral("IMPSCO"), t.sconto);
    r.insert(QStringLiteral("PREZZOLOR"), t.listino_l);
    r.insert(QStringLiteral("IMPSCOLOR"), t.sconto_l);
    r.insert(QStringLiteral("USATO"), s.vendita_usato ? QStringLiteral("S") : QString());
    const std::pair<const char *, double> totali[] = {
        {"TIMPCHI", t.chiavi_mano},    {"TIMPACC", t.accessori},    {"TIMPSPE", t.spese},    {"TIMPIVA", t.iva},
        {"TIMPTOT", t.totale},         {"TIMPPER", t.permuta},      {"TIMPVER", t.acconti},  {"TIMPSAL", t.saldo},
        {"TIMPCHIL", t.chiavi_mano_l}, {"TIMPACCL", t.accessori_l}, {"TIMPSPEL", t.spese_l}, {"TIMPTOTL", t.totale_l},
    };
    for (const auto &[campo, valore] : totali)
        r.insert(QString::fromLatin1(campo), valore);
    QString nota3 = testoDi(v, QStringLiteral("NOTE3_R")).left(39);
    if (marca)
        nota3 = nota3.leftJustified(39, u' ') + u'.';
    r.insert(QStringLiteral("NOTE3_R"), nota3);
    return r;
}

// The MEZZITEL record of a model's frame, 0 for none.
uint32_t recordTelaio(Tabella &mezzitel, const QString &mezzo, const QString &telaio)
{
    if (telaio.trimmed().isEmpty())
        return 0;
    mezzitel.Refresh();
    mezzitel.SetOrder(1);
    if (mezzitel.Seek(codice20c(mezzo) + codice20c(telaio)) && !mezzitel.IsDeleted() &&
        mezzitel.GetTrimString("TELAIO").toUpper() == telaio.trimmed().toUpper())
        return mezzitel.RecNo();
    return 0;
}

bool delContratto(Tabella &t, uint32_t record, int numero, const QDate &data, int causale)
{
    return Record_vivo(t, record) && t.GetLong("NUMERO") == numero && t.GetDate("DATA") == data &&
           t.GetLong("CODCAUSA") == causale;
}

// A down payment's fields in the current CONTRACA record.
struct Acconto_contratto
{
    QDate data;
    double importo;
    QString nota, tipo;
    int numero;
};

void campiAcconto(Tabella &contraca, const Acconto_contratto &a)
{
    contraca.ReplaceDate("DATAVER", a.data);
    contraca.ReplaceDouble("IMPORTO", a.importo);
    contraca.ReplaceString("NOTE", a.nota);
    contraca.ReplaceString("TIPO", a.tipo);
    contraca.ReplaceDouble("NUMVER", a.numero);
}

// A down payment appended under reg to the contract numero of data and causale.
void accodaAcconto(Registrazione &reg, Tabella &contraca, int numero, const QDate &data, int causale,
                   const Acconto_contratto &a)
{
    reg.Accoda(contraca);
    contraca.ReplaceDouble("NUMERO", numero);
    contraca.ReplaceDate("DATA", data);
    contraca.ReplaceDouble("CODCAUSA", causale);
    campiAcconto(contraca, a);
    contraca.Commit();
    Rileggi_dopo_commit(contraca);
}

// The frame at record marked (1) or not (0) as committed to a contract.
void impegnaTelaio(Registrazione &reg, Tabella &mezzitel, uint32_t record, int impegnato)
{
    mezzitel.Go(record);
    reg.Prima_di_modificare(mezzitel);
    mezzitel.ReplaceDouble("IMPECONTR", impegnato);
    mezzitel.Commit();
    Rileggi_dopo_commit(mezzitel);
}

// The posting of a save or deletion; a refusal naming no control names
// the sigla.
bool registraContratto(const Passi_registrazione &passi, Esito_contratto &e)
{
    if (Esegui_registrazione(passi))
        return true;
    if (e.campo.isEmpty())
        e.campo = QStringLiteral("ED_SIGLA");
    return false;
}

std::vector<uint32_t> recordDelContratto(Tabella &t, int numero, const QDate &data, int causale)
{
    std::vector<uint32_t> r;
    t.Refresh();
    t.SetOrder(1);
    t.SetSoftSeek(true);
    t.Seek(Chiave_contratto(numero, data, causale));
    t.SetSoftSeek(false);
    for (; !t.Eof() && t.GetLong("NUMERO") == numero && t.GetDate("DATA") == data && t.GetLong("CODCAUSA") == causale;
         t.Skip(1))
        if (!t.IsDeleted())
            r.push_back(t.RecNo());
    return r;
}

} // namespace

bool Salva_contratto(Contratto_vendita &c, const QHash<QString, QVariant> &v, const Stato_contratto &s,
                     bool scheda_officina, Esito_contratto &e)
{
    e = {};
    e.pagina = Pagina_contratto;
    if (!c.Aperto())
        return false;
    if (c.Sola_lettura())
        return rifiuta(e,
                       QStringLiteral("ATTENZIONE ! Contratto in uso su un'altra postazione. Impossibile salvare le "
                                      "modifiche."),
                       QStringLiteral("ED_SIGLA"));
    Tabella &contratt = c.Tabella_di(QStringLiteral("CONTRATT")), &contraac = c.Tabella_di(QStringLiteral("CONTRAAC")),
            &contraca = c.Tabella_di(QStringLiteral("CONTRACA")), &mezzitel = c.Tabella_di(QStringLiteral("MEZZITEL")),
            &clienti = c.Tabella_di(QStringLiteral("CLIENTI")), &piacon = c.Tabella_di(QStringLiteral("PIACON")),
            &tab_aut = c.Tabella_di(QStringLiteral("TAB_AUT")), &tab_con = c.Tabella_di(QStringLiteral("TAB_CON"));
    Tabella &b = c.Buffer();
    const bool caricato = c.Caricato();
    const bool chiuso = caricato && c.Chiuso();
    const uint32_t record_contratto = c.Record();
    const QString telaio_caricato = caricato ? c.Testo(QStringLiteral("TELAIO")) : QString();
    const uint32_t record_telaio_caricato =
        caricato ? recordTelaio(mezzitel, c.Testo(QStringLiteral("MEZZO")), telaio_caricato) : 0;
    const QString telaio = s.telaio.trimmed().toUpper();
    const bool generata = caricato && c.Scheda_officina_generata();
    bool marca = scheda_officina || generata;

    int numero = caricato ? int(c.Numero(QStringLiteral("NUMERO"))) : int(numeroDi(v, QStringLiteral("NUMERO")));
    const QDate data = caricato ? c.Valore(QStringLiteral("DATA")).toDate() : dataDi(v, QStringLiteral("DATA"));
    const int causale = caricato ? int(c.Numero(QStringLiteral("CODCAUSA"))) : s.causale;
    bool numero_assegnato = false;
    int mmcc = s.mmcc, ssss = s.ssss;
    const bool cliente_nuovo = !chiuso && s.mmcc == 0 && s.ssss == 0;
    Totali_contratto totali;
    QString codice_fiscale = testoDi(v, QStringLiteral("COD_FISCAL"));

    const auto nome = [&] {
        return QStringLiteral("Contratto n° ") + QString::number(numero) + QStringLiteral(" del ") + Data_testo(data);
    };

    Passi_registrazione passi;
    passi.controlli = [&] {
        if (chiuso)
            return true;
        if (!Ok_Documento_contratto(c, v, s, totali, e))
            return false;
        codice_fiscale = e.codice_fiscale;
        // The road-setting job sheet, asked before any lock is taken so that
        // no other workstation waits on this one while the question stands;
        // the frame is the accepted one (the field's text once left).
        if (s.proponi_scheda_officina && !s.vendita_usato && !generata && !telaio.isEmpty() &&
            Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nSi vuole generare la Scheda Officina per l'intervento "
                                           "di\nMessa su Strada del Telaio selezionato ?"),
                            QStringLiteral(" Richiesta "), 36) == Si) {
            marca = true;
            e.scheda_officina = true;
        }
        return true;
    };
    passi.blocchi = [&](Blocchi_documento &blocchi) {
        // A new contract appends under the counter's lock (TAB_CON record 1,
        // taken by every new contract): CONTRATT is not locked whole, so a
        // contract held on another workstation's screen never stops it.
        if (caricato)
            blocchi.Record(contratt, record_contratto);
        if (!chiuso) {
            blocchi.Tabella_intera(contraac);
            blocchi.Tabella_intera(contraca);
            if (!caricato)
                blocchi.Record(tab_con, 1);
            if (cliente_nuovo) {
                blocchi.Tabella_intera(clienti);
                blocchi.Tabella_intera(piacon);
                blocchi.Record(tab_aut, 1);
            } else {
                blocchi.Record(clienti, s.record_cliente);
            }
        }
        blocchi.Record(mezzitel, s.record_telaio);
        if (!chiuso)
            blocchi.Record(mezzitel, record_telaio_caricato);
    };
    passi.numero = [&] {
        if (caricato) {
            // Live, and still this contract.
            if (!delContratto(contratt, record_contratto, numero, data, causale))
                return rifiuta(e, QStringLiteral("ATTENZIONE ! Contratto eliminato da un'altra postazione."),
                               QStringLiteral("ED_SIGLA"));
        }
        if (chiuso)
            return true;
        // The frame taken must still be free, unless it is the contract's own.
        if (s.record_telaio > 0 && telaio != telaio_caricato.toUpper()) {
            mezzitel.Go(s.record_telaio);
            if (mezzitel.IsDeleted() || mezzitel.GetTrimString("TELAIO").toUpper() != telaio ||
                mezzitel.GetDouble("GIACENZA") != 1 || mezzitel.GetDouble("IMPEGNATO") != 0 ||
                mezzitel.GetInteger("IMPECONTR") == 1)
                return rifiuta(e, QStringLiteral("ATTENZIONE ! Telaio con giacenza a zero o già impegnato"),
                               QStringLiteral("ED_TELAIO"));
        }
        if (cliente_nuovo) {
            if (s.avanzamento)
                s.avanzamento(QStringLiteral(" Controllo inserimento Cliente in corso ..."));
            tab_aut.Refresh();
            tab_aut.Go(1);
            mmcc = tab_aut.Eof() ? 0 : tab_aut.GetLong("AU_MCC1");
            if (mmcc <= 0)
                return rifiuta(e,
                               QStringLiteral("ATTENZIONE ! MMCC Clienti 1 non specificato in Tabella Automatismi. "
                                              "Impossibile proseguire."),
                               QStringLiteral("ED_SIGLA"));
            int candidato = tab_aut.GetLong("AU_PROMCC1");
            clienti.Refresh();
            piacon.Refresh();
            clienti.SetOrder(1);
            piacon.SetOrder(1);
            for (;;) {
                ++candidato;
                if (candidato > 9999)
                    return rifiuta(e,
                                   QStringLiteral("ATTENZIONE !\n\nSuperato il limite di 9999 sottoconti per "
                                                  "l'inserimento di un nuovo Cliente.\nImpossibile proseguire."),
                                   QStringLiteral("ED_SIGLA"));
                if (candidato < 1)
                    continue;
                const QString chiave = Numero_con_spazi(mmcc, 4) + Numero_con_spazi(candidato, 4);
                const bool in_clienti =
                    clienti.Seek(chiave) && clienti.GetLong("MMCC") == mmcc && clienti.GetLong("SSSS") == candidato;
                const bool in_piacon =
                    piacon.Seek(chiave) && piacon.GetLong("PC_MMCC") == mmcc && piacon.GetLong("PC_SSSS") == candidato;
                if (!in_clienti && !in_piacon)
                    break;
            }
            ssss = candidato;
        }
        if (caricato)
            return true;
        contratt.Refresh();
        if (numero != 0) {
            // A typed number, looked for again under the lock.
            if (numeroUsato(contratt, numero))
                return rifiuta(e, QStringLiteral("ATTENZIONE ! Contratto già presente in archivio"),
                               QStringLiteral("AE_NUMERO"));
            if (numero > contatoreContratti(tab_con))
                return rifiuta(e, QStringLiteral("ATTENZIONE ! N° Contratto maggiore di quello esistente in tabella"),
                               QStringLiteral("AE_NUMERO"));
            return true;
        }
        if (s.avanzamento)
            s.avanzamento(QStringLiteral(" Controllo assegnazione numero in corso ..."));
        int n = contatoreContratti(tab_con);
        for (;;) {
            ++n;
            if (n > 999999)
                return rifiuta(e,
                               QStringLiteral("ATTENZIONE ! N° Contratto calcolato maggiore di 999999. Impossibile "
                                              "confermare il Contratto."),
                               QStringLiteral("ED_SIGLA"));
            if (n >= 1 && !numeroUsato(contratt, n))
                break;
        }
        numero = n;
        numero_assegnato = true;
        return true;
    };
    passi.documento = QStringLiteral("Contratto");
    passi.nome_documento = nome;
    passi.scrivi = [&](Registrazione &reg) {
        if (s.avanzamento && !chiuso)
            s.avanzamento(QStringLiteral(" Aggiornamento ") + nome() + QStringLiteral(" in corso..."));
        uint32_t record = record_contratto;
        // The contract header first: nothing of it exists without it.
        if (!caricato) {
            reg.Accoda(contratt);
            contratt.ReplaceDouble("NUMERO", numero);
            contratt.ReplaceDate("DATA", data);
            contratt.ReplaceDouble("CODCAUSA", causale);
            contratt.ReplaceDouble("MMCC", mmcc);
            contratt.ReplaceDouble("SSSS", ssss);
            contratt.Commit();
            Rileggi_dopo_commit(contratt);
            record = contratt.RecNo();
        }
        if (numero_assegnato && !Scrivi_contatore(tab_con, 1, "N_CONTRA", numero))
            return false;
        const QHash<QString, QVariant> valori = valoriContratto(v, s, totali, marca);
        contratt.Go(record);
        reg.Prima_di_modificare(contratt);
        static const QSet<QString> fissi = {
            QStringLiteral("NUMERO"), QStringLiteral("DATA"),   QStringLiteral("CODCAUSA"),
            QStringLiteral("MMCC"),   QStringLiteral("SSSS"),   QStringLiteral("STATO"),
            QStringLiteral("NUMFAT"), QStringLiteral("DATFAT"), QStringLiteral("CAUFAT")};
        for (int n = 1; n <= contratt.FieldCount(); ++n) {
            const QString f = contratt.FieldName(n).toUpper();
            if (fissi.contains(f) || !valori.contains(f))
                continue;
            if (chiuso && !campiRidotti().contains(f) && !(s.acconti_attivi && campoAcconto(f)))
                continue;
            scriviValore(contratt, n, valori.value(f));
        }
        contratt.Commit();
        Rileggi_dopo_commit(contratt);

        if (!chiuso) {
            // The customer: a new one with its chart row, then the master data.
            if (cliente_nuovo) {
                if (!Scrivi_contatore(tab_aut, 1, "AU_PROMCC1", ssss))
                    return false;
                Scrivi_riga_piano_conti(piacon, mmcc, ssss, testoDi(v, QStringLiteral("CLIENTE")), 0, &reg);
                reg.Accoda(clienti);
                clienti.ReplaceDouble("MMCC", mmcc);
                clienti.ReplaceDouble("SSSS", ssss);
                for (const char *f : {"NOME", "COGNOME", "LOCANA", "PROVNA", "COD_PARTIV"})
                    clienti.ReplaceString(f, testoDi(v, QString::fromLatin1(f)));
                clienti.ReplaceString("COD_FISCAL", codice_fiscale);
                clienti.ReplaceString("RAG_SOC", testoDi(v, QStringLiteral("CLIENTE")));
                clienti.ReplaceString("SESSO", testoDi(v, QStringLiteral("SESSO")).left(1).toUpper());
                clienti.ReplaceDate("DATANA", dataDi(v, QStringLiteral("DATANA")));
            } else if (s.record_cliente > 0 && Record_vivo(clienti, s.record_cliente)) {
                reg.Prima_di_modificare(clienti);
            }
            if (cliente_nuovo ||
                (s.record_cliente > 0 && clienti.RecNo() == s.record_cliente && !clienti.IsDeleted())) {
                for (const char *f : {"INDIRIZZO", "LOCALITA", "PROVINCIA", "CAP", "TELUFF", "TELEFONO", "TELEFAX",
                                      "CELLULARE", "EMAIL", "DE_AGG1", "DE_AGG2", "ESE_IVA", "DIC_INTENT", "IVA_AGE"})
                    if (v.contains(QString::fromLatin1(f)))
                        clienti.ReplaceString(f, testoDi(v, QString::fromLatin1(f)));
                if (v.contains(QStringLiteral("LISTINO")))
                    clienti.ReplaceDouble("LISTINO", numeroDi(v, QStringLiteral("LISTINO")));
                if (v.contains(QStringLiteral("PERSONA_FG")))
                    clienti.ReplaceString("PERSONA_FG", testoDi(v, QStringLiteral("PERSONA_FG")));
                clienti.Commit();
                Rileggi_dopo_commit(clienti);
            }

            // Accessory lines.
            std::set<uint32_t> scritte;
            const uint32_t righe = b.RecCount();
            for (uint32_t i = 1; i <= righe; ++i) {
                b.Go(i);
                const bool tolta = b.IsDeleted() || b.GetInteger("ELIMINATO") == 1;
                const uint32_t punta = uint32_t(std::max(0, b.GetInteger("PUNTA")));
                const bool propria = caricato && punta > 0 && delContratto(contraac, punta, numero, data, causale);
                b.Go(i);
                if (tolta || b.GetTrimString("ARTICOLO").isEmpty())
                    continue;
                b.ReplaceDouble("NUMERO", numero);
                b.ReplaceDate("DATA", data);
                b.ReplaceDouble("CODCAUSA", causale);
                b.Commit();
                scritte.insert(Scrivi_riga_documento(reg, contraac, b, propria ? punta : 0, propria));
            }
            // Stored lines no live row writes any more.
            if (caricato)
                for (const uint32_t r : recordDelContratto(contraac, numero, data, causale))
                    if (!scritte.count(r))
                        Elimina_record_documento(reg, contraac, r);

            // Down payments: slots 1..6 rewritten or appended, every other row deleted.
            std::array<uint32_t, 12> slot = c.Record_acconti();
            if (s.cassa_attiva) {
                for (int n = 1; n <= 6; ++n) {
                    const QString k = QString::number(n);
                    const double importo = numeroDi(v, QStringLiteral("IMPO_D") + k);
                    if (importo <= 0)
                        continue;
                    const QDate d = dataDi(v, QStringLiteral("DATA_D") + k);
                    const QString nota = testoDi(v, QStringLiteral("NOTE_D") + k);
                    const QString tipo = testoDi(v, QStringLiteral("TIPO_D") + k).toUpper();
                    uint32_t &r = slot[size_t(n - 1)];
                    const Acconto_contratto a{d, importo, nota, tipo, n};
                    if (r > 0 && delContratto(contraca, r, numero, data, causale)) {
                        if (contraca.GetDate("DATAVER") != d || contraca.GetDouble("IMPORTO") != importo ||
                            contraca.GetTrimString("NOTE") != nota ||
                            contraca.GetTrimString("TIPO").toUpper() != tipo || contraca.GetInteger("NUMVER") != n) {
                            reg.Prima_di_modificare(contraca);
                            campiAcconto(contraca, a);
                            contraca.Commit();
                            Rileggi_dopo_commit(contraca);
                        }
                    } else {
                        accodaAcconto(reg, contraca, numero, data, causale, a);
                    }
                    r = 0;
                }
            }
            if (caricato)
                for (const uint32_t r : slot)
                    if (r > 0 && delContratto(contraca, r, numero, data, causale))
                        Elimina_record_documento(reg, contraca, r);

            // The frames' commitment.
            if (telaio != telaio_caricato.toUpper()) {
                if (record_telaio_caricato > 0)
                    impegnaTelaio(reg, mezzitel, record_telaio_caricato, 0);
                if (!telaio.isEmpty() && s.record_telaio > 0)
                    impegnaTelaio(reg, mezzitel, s.record_telaio, 1);
            }
        }
        if (s.record_telaio > 0) {
            mezzitel.Go(s.record_telaio);
            const QString targa = testoDi(v, QStringLiteral("MTARGA")), motore = testoDi(v, QStringLiteral("MMOTORE"));
            if (mezzitel.GetTrimString("TARGA") != targa || mezzitel.GetTrimString("MOTORE") != motore) {
                reg.Prima_di_modificare(mezzitel);
                mezzitel.ReplaceString("TARGA", targa);
                mezzitel.ReplaceString("MOTORE", motore);
                mezzitel.Commit();
                Rileggi_dopo_commit(mezzitel);
            }
        }
        e.record = record;
        return true;
    };
    if (!registraContratto(passi, e))
        return false;
    e.numero = numero;
    // The plate to the frame's job sheets, after the bracket, each sheet
    // on its own lock.
    if (s.aggiorna_targa_schede && !e.scheda_officina && generata && !s.vendita_usato && !telaio.isEmpty())
        Copia_targa_schede(telaio, testoDi(v, QStringLiteral("MTARGA")));
    // Rows marked removed leave the buffer once the save is done.
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        if (!b.IsDeleted() && b.GetInteger("ELIMINATO") == 1) {
            b.Delete();
            b.Commit();
        }
    }
    return true;
}

namespace {

QString importoMessaggio(double v)
{
    return Importo_testo(Arrotonda(2, v)).trimmed();
}

QString coda_restituzione()
{
    return QStringLiteral("\n\nL'operazione è consentita solo se è possibile ripristinare i\nmovimenti di storno delle "
                          "operazioni effettuate, quali :\nAssegni, Bancomat, Carte, etc...");
}

QString saldo_cassa(const QDate &chiusura, double saldo)
{
    return QStringLiteral("\n\nIl saldo della Cassa all'ultima chiusura del ") + Data_testo(chiusura) +
           QStringLiteral(" è pari\nad €. ") + importoMessaggio(saldo) + QStringLiteral(".");
}

QString fine_restituzione()
{
    return QStringLiteral("\n\nControllare se è possible restituire i soldi.\n\nSe è possibile effettuare la "
                          "restituzione, verrà generato un movimento\ndi storno, altrimenti la restituzione sarà "
                          "effettuata manualmente\n\nAccetti la restituzione ?");
}

} // namespace

bool Elimina_contratto(Contratto_vendita &c, const Stato_contratto &s, Esito_contratto &e)
{
    e = {};
    e.pagina = Pagina_contratto;
    if (!c.Aperto() || !c.Caricato())
        return false;
    if (c.Chiuso())
        return rifiuta(
            e, QStringLiteral("ATTENZIONE ! Contratto già Fatturato o Annullato. Impossibile effettuare modifiche"),
            QStringLiteral("ED_SIGLA"));
    if (c.Sola_lettura())
        return rifiuta(e,
                       QStringLiteral("ATTENZIONE ! Contratto in uso su un'altra postazione. Impossibile salvare le "
                                      "modifiche."),
                       QStringLiteral("ED_SIGLA"));
    // The questions come before the locks; the state is re-read and
    // re-checked under the lock before anything is written.
    if (Chiedi_conferma(QStringLiteral("Eliminazione Contratto. Confermi ?"), QStringLiteral(" Elimina "), 292) != Si)
        return false;
    if (s.avanzamento)
        s.avanzamento(QStringLiteral(" Eliminazione Contratto in corso"));
    Tabella &contratt = c.Tabella_di(QStringLiteral("CONTRATT")), &contraac = c.Tabella_di(QStringLiteral("CONTRAAC")),
            &contraca = c.Tabella_di(QStringLiteral("CONTRACA")), &mezzitel = c.Tabella_di(QStringLiteral("MEZZITEL")),
            &tab_tpa = c.Tabella_di(QStringLiteral("TAB_TPA")), &cassa = c.Tabella_di(QStringLiteral("CASSA")),
            &tab_mag = c.Tabella_di(QStringLiteral("TAB_MAG"));
    const uint32_t record = c.Record();
    const int numero = int(c.Numero(QStringLiteral("NUMERO"))), causale = int(c.Numero(QStringLiteral("CODCAUSA")));
    const QDate data = c.Valore(QStringLiteral("DATA")).toDate();
    const uint32_t record_telaio =
        recordTelaio(mezzitel, c.Testo(QStringLiteral("MEZZO")), c.Testo(QStringLiteral("TELAIO")));

    // The down payments stored on the contract, and the refund the user takes.
    int modo = 0; // 0 none, 1 one reversal each, 2 one reversal of the cash total
    bool con_acconti = false;
    double contanti = 0, altri = 0;
    bool vecchio = false;
    if (s.cassa_attiva) {
        tab_tpa.Refresh();
        tab_tpa.SetOrder(1);
        for (int n = 1; n <= 6; ++n) {
            const QString k = QString::number(n);
            const double importo = c.Numero(QStringLiteral("IMPO_D") + k);
            const QDate d = c.Valore(QStringLiteral("DATA_D") + k).toDate();
            if (importo <= 0 || !d.isValid())
                continue;
            con_acconti = true;
            if (s.data_chiusura_cassa.isValid() && d <= s.data_chiusura_cassa)
                vecchio = true;
            const QString tipo = c.Testo(QStringLiteral("TIPO_D") + k).toUpper();
            const bool in_contanti = tab_tpa.Seek(tipo.leftJustified(2, u' ', true)) &&
                                     tab_tpa.GetTrimString("CODICE").toUpper() == tipo &&
                                     tab_tpa.GetTrimString("OUCASSA").toUpper() == u"S";
            (in_contanti ? contanti : altri) = Arrotonda(2, (in_contanti ? contanti : altri) + importo);
        }
    }
    tab_mag.Refresh();
    tab_mag.GoTop();
    const double limite = tab_mag.Eof() ? 0 : tab_mag.GetDouble("LIMITERES");
    const QString tipo_cassa = tab_mag.Eof() ? QString() : tab_mag.GetTrimString("TIPOPAGCAS").toUpper();
    if (con_acconti) {
        double saldo = 0;
        cassa.Refresh();
        for (uint32_t r = 1; r <= cassa.RecCount(); ++r) {
            cassa.Go(r);
            if (cassa.IsDeleted() || cassa.GetTrimString("REALE").toUpper() != u"S")
                continue;
            // What came into the till less what went out of it.
            const QString segno = cassa.GetTrimString("SEGNO");
            if (segno == u"+")
                saldo = Arrotonda(2, saldo + cassa.GetDouble("IMPORTO"));
            else if (segno == u"-")
                saldo = Arrotonda(2, saldo - cassa.GetDouble("IMPORTO"));
        }
        const QString totale = importoMessaggio(Arrotonda(2, contanti + altri));
        const QString da_restituire =
            QStringLiteral("ATTENZIONE !\n\nL'importo da restituire al Cliente è pari ad €. ") + totale +
            QStringLiteral(".");
        if (!vecchio) {
            const QString a = QStringLiteral("ATTENZIONE !\n\nDato che i Depositi/Saldo sono stati effettuati dopo "
                                             "l'ultima\noperazione di chiusura della cassa, è possibile restituire "
                                             "al\nCliente l'importo di €. ") +
                              totale + QStringLiteral(".") + coda_restituzione() +
                              saldo_cassa(s.data_chiusura_cassa, saldo) + fine_restituzione();
            if (Chiedi_conferma(a, QStringLiteral(" Restituzione Saldo "), 292) == Si)
                modo = 1;
        } else if (altri == 0 && contanti > 0 && (limite <= 0 || contanti <= limite)) {
            const QString b = da_restituire + saldo_cassa(s.data_chiusura_cassa, saldo) + fine_restituzione();
            if (Chiedi_conferma(b, QStringLiteral(" Restituzione Saldo "), 292) == Si)
                modo = 2;
        } else if (altri == 0 && contanti > 0) {
            Mostra_messaggio(da_restituire + QStringLiteral("\n\nTale importo è superiore al limite consentito.\n\nLa "
                                                            "restituzione sarà effettuata manualmente."));
        } else {
            Mostra_messaggio(da_restituire +
                             QStringLiteral("\n\nNon è possibile effettuare operazioni di storno perchè "
                                            "esistono\n\nmovimenti di Depositi/Saldo diversi da "
                                            "contanti.\n\nLa restituzione sarà effettuata manualmente."));
        }
    }

    Passi_registrazione passi;
    passi.blocchi = [&](Blocchi_documento &blocchi) {
        blocchi.Record(contratt, record);
        blocchi.Tabella_intera(contraac);
        blocchi.Tabella_intera(contraca);
        blocchi.Record(mezzitel, record_telaio);
    };
    passi.numero = [&] {
        contratt.Refresh();
        if (!delContratto(contratt, record, numero, data, causale))
            return rifiuta(e, QStringLiteral("ATTENZIONE ! Contratto eliminato da un'altra postazione."),
                           QStringLiteral("ED_SIGLA"));
        const QString stato = contratt.GetTrimString("STATO").toUpper();
        if (stato == u"F" || stato == u"A")
            return rifiuta(e,
                           QStringLiteral("ATTENZIONE ! Contratto già Fatturato o Annullato. Impossibile effettuare "
                                          "modifiche"),
                           QStringLiteral("ED_SIGLA"));
        return true;
    };
    passi.documento = QStringLiteral("Eliminazione Contratto n° ") + QString::number(numero) + QStringLiteral(" del ") +
                      Data_testo(data);
    passi.scrivi = [&](Registrazione &reg) {
        // The accessory lines by the contract key: the same rows the
        // accessory grid was loaded from.
        if (!con_acconti)
            for (const uint32_t r : recordDelContratto(contraac, numero, data, causale))
                Elimina_record_documento(reg, contraac, r);
        if (record_telaio > 0) {
            mezzitel.Go(record_telaio);
            if (mezzitel.GetInteger("IMPECONTR") != 0)
                impegnaTelaio(reg, mezzitel, record_telaio, 0);
        }
        if (con_acconti) {
            const auto storno = [&](const QDate &d, double importo, const QString &nota, const QString &tipo, int n) {
                accodaAcconto(reg, contraca, numero, data, causale, {d, -importo, nota, tipo, n});
            };
            if (modo == 1)
                for (int n = 1; n <= 6; ++n) {
                    const QString k = QString::number(n);
                    const double importo = c.Numero(QStringLiteral("IMPO_D") + k);
                    if (importo > 0)
                        storno(c.Valore(QStringLiteral("DATA_D") + k).toDate(), importo,
                               c.Testo(QStringLiteral("NOTE_D") + k), c.Testo(QStringLiteral("TIPO_D") + k).toUpper(),
                               n);
                }
            else if (modo == 2)
                storno(s.data_proposta.isValid() ? s.data_proposta : Oggi(), contanti,
                       QStringLiteral("Storno Contratto n. ") + QString::number(numero) + QStringLiteral(" del ") +
                           Data_testo(data),
                       tipo_cassa, 1);
            contratt.Go(record);
            reg.Prima_di_modificare(contratt);
            contratt.ReplaceString("STATO", QStringLiteral("A"));
            contratt.Commit();
            Rileggi_dopo_commit(contratt);
            return true;
        }
        for (const uint32_t r : recordDelContratto(contraca, numero, data, causale))
            Elimina_record_documento(reg, contraca, r);
        Elimina_record_documento(reg, contratt, record);
        return true;
    };
    if (!registraContratto(passi, e))
        return false;
    e.numero = numero;
    e.record = record;
    return true;
}

} // namespace vorn
