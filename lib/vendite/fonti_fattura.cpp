#include "lib/vendite/fonti_fattura.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/tabella_richiesta.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/mezzi.h"
#include "lib/documenti/base/prezzi.h"
#include "lib/documenti/base/telai.h"
#include "lib/documenti/base/voci_imballi.h"
#include "lib/documenti/giacenze.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/conti.h"
#include "lib/liste/ricerche.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/registrazioni/base/disponibilita.h"
#include "lib/registrazioni/base/fattura_documento.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

namespace vorn {

namespace {

struct Conto
{
    int mmcc = 0, ssss = 0;
    bool pieno() const { return mmcc != 0 && ssss != 0; }
};

Conto conto(const Table &t, const char *m, const char *s)
{
    if (t.Eof() || t.FieldNum(m) <= 0 || t.FieldNum(s) <= 0)
        return {};
    return {t.GetInteger(m), t.GetInteger(s)};
}

Conto primo_pieno(std::initializer_list<Conto> candidati)
{
    for (const Conto &c : candidati)
        if (c.pieno())
            return c;
    return {};
}

QString testo_campo(const Table &t, const char *campo)
{
    return t.FieldNum(campo) > 0 ? t.GetTrimString(campo) : QString();
}

double numero_campo(const Table &t, const char *campo)
{
    return t.FieldNum(campo) > 0 ? t.GetDouble(campo) : 0.0;
}

// Special codes whose line is copied as it is.
bool speciale_escluso(const QString &speciale)
{
    return !speciale.isEmpty() && Codice_in_elenco(speciale, QStringLiteral("|.1|.2|.3|.4|.5|.6|.8|.9"));
}

Tabella &primo(Tabella &t)
{
    t.Refresh();
    t.GoTop();
    return t;
}

void riga_descrittiva(Tabella &b, const QString &testo)
{
    b.AppendBlank();
    b.ReplaceString("TIPO", QStringLiteral("V"));
    b.ReplaceString("ARTICOLO", QStringLiteral(".3"));
    b.ReplaceString("DESC", testo);
    b.Commit();
}

// The sign of the causal on stock ("+", "-" or empty).
QString Segno_causale(Documento_fattura &m)
{
    Tabella &c = m.Tabella_di(QStringLiteral("CAUSAMAG"));
    if (m.causale.codice <= 0 || uint32_t(m.causale.codice) > c.RecCount())
        return {};
    c.Go(uint32_t(m.causale.codice));
    return c.GetTrimString("GIACENZA");
}

bool diminuisce_giacenza(const QString &segno, double qta)
{
    return Effetto_segno(segno, qta) < 0;
}

QString testo_quantita(double v)
{
    return Arrotonda_testo(3, v);
}

// The values an article or miscellaneous code gives a copied line.
struct Dati_articolo_riga
{
    uint32_t articolo = 0, vario = 0;
    QString gruppo, classe, descsta, ubicazione;
    double mccollo = 0, pesocollo = 0, imppunto = 0;
    int tipocodice = 0, tipoinp = 0, deposito = 0;
    double lp_prezzo = 0, lp_sconto1 = 0, lp_sconto2 = 0, lp_scontol = 0, lp_importo = 0;
    Conto conto_articolo;
};

// An article line: its data, the list values for TAB_MAG's STA_CON1 on
// quantita_listino, the print description and the deposit.
void dati_articolo(Documento_fattura &m, const QString &codice, double quantita_listino, Dati_articolo_riga &d)
{
    Tabella &art = m.Tabella_di(QStringLiteral("ARTICOLI"));
    Tabella &mag = primo(m.Tabella_di(QStringLiteral("TAB_MAG")));
    art.Go(d.articolo);
    d.gruppo = art.GetTrimString("GRUPPO").toUpper();
    d.classe = art.GetTrimString("CLASSE").toUpper();
    d.mccollo = numero_campo(art, "MCCOLLO");
    d.pesocollo = numero_campo(art, "PESOCOLLO");
    d.conto_articolo = conto(art, "MMCC_RICAV", "SSSS_RICAV");
    const QString stampa = testo_campo(art, "CODICESTAM").toUpper();
    d.imppunto = numero_campo(art, "IMPPUNTO");
    d.ubicazione = testo_campo(art, "UBICAZIONE");
    Parametri_prezzo_sconti lp{.codice = codice, .listino = mag.GetInteger("STA_CON1")};
    Prezzo_sconti_articolo(art, m.Tabella_di(QStringLiteral("LISTINI")), &m.Tabella_di(QStringLiteral("TAB_CLS")), lp);
    d.lp_prezzo = lp.prezzo;
    d.lp_sconto1 = lp.sconto1;
    d.lp_sconto2 = lp.sconto2;
    d.lp_scontol = lp.sconto_listino;
    d.lp_importo = Importo_riga({.articolo = codice,
                                 .quantita = quantita_listino,
                                 .prezzo = d.lp_prezzo,
                                 .sconto1 = d.lp_sconto1,
                                 .sconto2 = d.lp_sconto2,
                                 .sconto3 = d.lp_scontol});
    if (!stampa.isEmpty() && Trova_articolo(stampa, art) > 0)
        d.descsta = art.GetTrimString("DESC");
    if (Campo_maiuscolo(mag, "DEPOSITI") == u"S" || Campo_maiuscolo(mag, "COLORI") == u"S" ||
        Campo_maiuscolo(mag, "TAGLIE") == u"S")
        d.deposito = std::max(0, Trova_deposito(QStringLiteral("A"), codice, nullptr));
    art.Go(d.articolo);
}

bool dati_vario(Documento_fattura &m, const QString &codice, Dati_articolo_riga &d)
{
    Tabella &v = m.Tabella_di(QStringLiteral("ARTVAR"));
    Articolo_vario_cercato vario{.codice = codice, .artvar = &v};
    const int r = Cerca_articolo_vario(vario);
    if (r <= 0)
        return false;
    d.vario = uint32_t(r);
    d.tipocodice = v.GetInteger("TIPOCODICE");
    d.tipoinp = v.GetInteger("TIPOINP");
    d.conto_articolo = conto(v, "MMCC_RICAV", "SSSS_RICAV");
    return true;
}

// The revenue account of a special line, or a null one for the others.
bool conto_speciale(Documento_fattura &m, const QString &speciale, Conto &c)
{
    Tabella &mag = primo(m.Tabella_di(QStringLiteral("TAB_MAG")));
    Tabella &agg = primo(m.Tabella_di(QStringLiteral("TAB_AGG")));
    if (speciale == u".1")
        c = conto(agg, "TA_MCSPEVA", "TA_SSSPEVA");
    else if (speciale == u".2")
        c = conto(mag, "MMCC_VEN2", "SSSS_VEN2");
    else if (speciale == u".5")
        c = conto(agg, "TA_MCSPALT", "TA_SSSPALT");
    else
        return false;
    return true;
}

Conto conto_cliente(Documento_fattura &m)
{
    if (m.cliente.record == 0)
        return {};
    Tabella &cli = m.Tabella_di(QStringLiteral("CLIENTI"));
    cli.Go(m.cliente.record);
    return conto(cli, "MMCC_RICAV", "SSSS_RICAV");
}

// Appends the current source record with the values found, into the totals.
void copia_riga(Documento_fattura &m, Tabella &sorgente, const Dati_articolo_riga &d, const Conto &c,
                const QString *iva = nullptr)
{
    Tabella &b = m.Buffer();
    b.AppendBlank();
    b.Commit();
    Copia_record(b, sorgente);
    b.ReplaceString("GRUPPO", d.gruppo);
    b.ReplaceString("CLASSE", d.classe);
    b.ReplaceDouble("RECART", d.articolo ? d.articolo : d.vario);
    b.ReplaceDouble("TIPOCODICE", d.tipocodice);
    b.ReplaceDouble("TIPOINP", d.tipoinp);
    b.ReplaceDouble("MCCOLLO", d.mccollo);
    b.ReplaceDouble("PESOCOLLO", d.pesocollo);
    b.ReplaceString("DESCSTA", d.descsta);
    b.ReplaceDouble("DEPART", d.deposito);
    b.ReplaceDouble("MMCC_MERCI", c.mmcc);
    b.ReplaceDouble("SSSS_MERCI", c.ssss);
    b.ReplaceDouble("LP_PREZZO", d.lp_prezzo);
    b.ReplaceDouble("LP_SCONTOL", d.lp_scontol);
    b.ReplaceDouble("LP_SCONTO1", d.lp_sconto1);
    b.ReplaceDouble("LP_SCONTO2", d.lp_sconto2);
    b.ReplaceDouble("LP_IMPORTO", d.lp_importo);
    b.ReplaceDouble("IMPPUNTO", d.imppunto);
    b.ReplaceString("UBICAZIONE", d.ubicazione);
    if (iva)
        b.ReplaceString("IVA", *iva);
    b.Commit();
    m.Importo_dettaglio('+', true);
}

QString messaggio_giacenza(Tabella &art, const QString &codice, double giacenza, double qta, const QString &fine)
{
    return QStringLiteral("ATTENZIONE !\n\nArticolo : ") + codice + QStringLiteral("/") + art.GetTrimString("DESC") +
           QStringLiteral(".\n\nGiacenza : ") + testo_quantita(giacenza) + QStringLiteral("\nQtà selezionata : ") +
           testo_quantita(qta) + QStringLiteral("\n\n") + fine;
}

} // namespace

bool Archivi_fonti::Apri()
{
    Tabella catalogo(QStringLiteral("TABM2"));
    return Apri_archivi(
        false,
        {&officina, &offmov, &tagliand, &taglidet, &contratt, &contraac, &tab_con, &piacon, &ricevute, &depositi}, {},
        catalogo, true);
}

void Archivi_fonti::Chiudi()
{
    for (Tabella *t :
         {&officina, &offmov, &tagliand, &taglidet, &contratt, &contraac, &tab_con, &piacon, &ricevute, &depositi})
        if (t->IsOpen()) {
            t->Unlock(0);
            t->Close();
        }
}

Testata_scheda Leggi_testata_scheda(Archivi_fonti &a, const Fonte_scheda &s)
{
    Tabella &o = s.tagliando ? a.tagliand : a.officina;
    o.Refresh();
    o.SetOrder(1);
    o.Go(s.record);
    Testata_scheda t;
    t.numero = o.GetInteger("NUMERO");
    t.data = o.GetDate("DATA");
    t.mmcc = o.GetInteger("MMCC");
    t.ssss = o.GetInteger("SSSS");
    const int listino = o.GetInteger("LISTINO");
    t.listino = listino >= 1 && listino <= 30 ? listino : 1;
    if (s.tagliando) {
        t.note = o.GetTrimString("OGGETTO").left(35);
        return t;
    }
    t.causale = o.GetInteger("CODCAUSA");
    t.sigla = o.GetTrimString("SIGLA");
    t.pagamento = o.GetInteger("PAGAMENTO");
    t.note = (o.GetTrimString("TELAIO") + QStringLiteral(" ") + o.GetTrimString("TARGA")).trimmed();
    t.sconto1 = o.GetDouble("SCONTO1");
    t.sconto2 = o.GetDouble("SCONTO2");
    t.scontopag = o.GetDouble("SCONTOPAG");
    t.deposito = o.GetInteger("DEPUSCITA");
    return t;
}

int Righe_scheda(Documento_fattura &m, Archivi_fonti &a, const Fonte_scheda &s, const Testata_scheda &t)
{
    Tabella &r = s.tagliando ? a.taglidet : a.offmov;
    Tabella &art = m.Tabella_di(QStringLiteral("ARTICOLI"));
    Tabella &mag = primo(m.Tabella_di(QStringLiteral("TAB_MAG")));
    const Conto magazzino = conto(mag, "MMCC_VEND", "SSSS_VEND");
    const Conto officina = conto(mag, "MMCCOFF", "SSSSOFF");
    const QString controllo_tagliandi = Campo_maiuscolo(mag, "CHEKGIACEN");
    const Conto cliente = (!s.tagliando || t.ssss > 0) ? conto_cliente(m) : Conto{};
    const QString segno = Segno_causale(m);
    const QString data_documento = m.testata.data.toString(QStringLiteral("dd.MM.yyyy"));
    std::optional<Tabella_richiesta> campadet;
    if (s.campagne && !s.tagliando)
        campadet.emplace(nullptr, QStringLiteral("CAMPADET"));
    r.Refresh();
    r.SetOrder(1);
    r.SetSoftSeek(true);
    r.Seek(Numero_con_spazi(t.numero, 6) + (s.tagliando ? QString() : Data_chiave(t.data)));
    r.SetSoftSeek(false);
    int righe = 0;
    for (; !r.Eof(); r.Skip(1)) {
        if (r.GetInteger("NUMERO") != t.numero)
            break;
        if (!s.tagliando && r.GetDate("DATA") != t.data)
            break;
        if (!s.tagliando && r.GetInteger("CODCAUSA") != t.causale)
            continue;
        const QString tipo = r.GetTrimString("TIPO").toUpper();
        const QString codice = r.GetTrimString("ARTICOLO").toUpper();
        const QString speciale = Codice_riga_speciale(codice);
        const double qta = r.GetDouble("QTA");
        Dati_articolo_riga d;
        bool vario = false;
        if (!speciale_escluso(speciale) && !codice.isEmpty()) {
            if (tipo == u"A" && (d.articolo = uint32_t(std::max(0, Trova_articolo(codice, art)))) > 0) {
                double qta_listino = qta;
                if (s.tagliando) {
                    const double giacenza = art.GetDouble("GIACENZA");
                    if (diminuisce_giacenza(segno, qta) && controllo_tagliandi.contains(u'O') && s.controllo_giacenza &&
                        std::abs(qta) > giacenza) {
                        Mostra_messaggio(messaggio_giacenza(
                            art, codice, giacenza, qta,
                            QStringLiteral("Qtà non disponibile. Impossibile Fatturare la Scheda.")));
                        return -1;
                    }
                } else {
                    Parametri_disponibilita p{.record_articolo = d.articolo,
                                              .segno = segno,
                                              .tipo_documento = m.causale.tipo,
                                              .quantita = qta,
                                              .data = data_documento,
                                              .controllo = s.controllo_giacenza,
                                              .messaggi = false,
                                              .campadet = campadet ? campadet->tabella() : nullptr,
                                              .quantita_minima = m.pezzi_minimi,
                                              .tieni_confezioni = m.calcolo_colli,
                                              .deposito = s.deposito,
                                              .depositi = &a.depositi};
                    if (!Controllo_disponibilita(art, mag, p)) {
                        art.Go(d.articolo);
                        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nArticolo : ") + codice + QStringLiteral("/") +
                                         art.GetTrimString("DESC") + QStringLiteral(".\n\nQtà selezionata : ") +
                                         testo_quantita(qta) + QStringLiteral("\n\nQtà non disponibile."));
                        qta_listino = 0;
                    }
                }
                dati_articolo(m, codice, qta_listino, d);
            } else if (tipo == u"V") {
                vario = dati_vario(m, codice, d);
            }
        }
        Conto c;
        if (speciale != u".3" && !conto_speciale(m, speciale, c)) {
            if (vario)
                c = primo_pieno({d.conto_articolo});
            else
                c = primo_pieno({tipo == u"A" ? officina : Conto{}, d.conto_articolo, cliente, magazzino});
        }
        if (righe == 0)
            riga_descrittiva(m.Buffer(),
                             (s.tagliando ? QStringLiteral("Tagliando N. ") : QStringLiteral("Scheda N. ")) +
                                 QString::number(t.numero) + QStringLiteral(" del ") +
                                 t.data.toString(QStringLiteral("dd.MM.yyyy")));
        if (s.tagliando) {
            QString iva = r.GetTrimString("IVA").toUpper();
            Codice_iva_riga(m.Tabella_di(QStringLiteral("TAB_IVA")), m.cliente.split_payment, m.cliente.iva_agevolata,
                            iva);
            copia_riga(m, r, d, c, &iva);
        } else {
            copia_riga(m, r, d, c);
        }
        ++righe;
    }
    return righe;
}

namespace {

struct Selezione_contratto
{
    bool usato = false, permuta = false; // the causal's flags
};

bool selezionabile(const Tabella &k, const Selezione_contratto &s)
{
    const QString stato = k.GetTrimString("STATO").toUpper();
    const bool usato = k.GetTrimString("USATO").toUpper() == u"S";
    const bool nuovo = k.GetTrimString("USATO").isEmpty();
    const bool con_permuta = k.GetDouble("TIMPPER") > 0 || k.GetDouble("CVEND") > 0;
    if (k.GetTrimString("TELAIO").isEmpty())
        return false;
    if (s.usato && !s.permuta)
        return stato.isEmpty() && usato && !con_permuta;
    if (s.usato && s.permuta)
        return stato.isEmpty() && usato && con_permuta;
    if (s.permuta)
        return stato.isEmpty() && nuovo && con_permuta;
    return !con_permuta && ((stato.isEmpty() && nuovo) || (stato == u"F" && usato));
}

// One fee, discount or promotion of a contract.
struct Voce_contratto
{
    const char *importo, *codice, *iva;
    int segno;
    const char *fine_verifica, *fine_carico;
};

std::vector<Voce_contratto> voci_contratto()
{
    std::vector<Voce_contratto> v;
    v.push_back({"IMPSCO", nullptr, "ALQSCO", -1, "\" per Sconto Mezzo nel Contratto, inesistente",
                 "\" per Sconto Mezzo, inesistente."});
    static const char *pro[][3] = {
        {"IMPPRO1", "CODPRO1", "ALQPRO1"},
        {"IMPPRO2", "CODPRO2", "ALQPRO2"},
        {"IMPPRO3", "CODPRO3", "ALQPRO3"},
        {"IMPPRO4", "CODPRO4", "ALQPRO4"},
    };
    for (auto &p : pro)
        v.push_back({p[0], p[1], p[2], -1, "\" per la Promozione del Contratto, inesistente",
                     "\" per la Promozione, inesistente."});
    static const char *rot[][3] = {
        {"IMPROT1", "CODROT1", "ALQROT1"},
        {"IMPROT2", "CODROT2", "ALQROT2"},
        {"IMPROT3", "CODROT3", "ALQROT3"},
    };
    for (auto &p : rot)
        v.push_back({p[0], p[1], p[2], -1, "\" per la Rottamazione del Contratto, inesistente",
                     "\" per la Rottamazione, inesistente."});
    for (auto [i, c, a] : {std::tuple{"IMPIMMLIB", "CODIMMLIB", "ALQIMM"}, {"IMPIMMLIBE", "CODIMMLIBE", "ALQIMME"}})
        v.push_back({i, c, a, 1, "\" per Immatricolazione/Libretto del Contratto, inesistente",
                     "\" per Immatricolazione/Libretto, inesistente."});
    for (auto [i, c, a] : {std::tuple{"IMPTAR", "CODTAR", "ALQTAR"}, {"IMPTARE", "CODTARE", "ALQTARE"}})
        v.push_back(
            {i, c, a, 1, "\" per la Targhetta del Contratto, inesistente", "\" per la Targhetta, inesistente."});
    for (auto [i, c, a] : {std::tuple{"IMPPAS", "CODPAS", "ALQPAS"}, {"IMPPASE", "CODPASE", "ALQPASE"}})
        v.push_back({i, c, a, 1, "\" per Passaggio di Proprietà del Contratto, inesistente",
                     "\" per Passaggio di Proprietà inesistente."});
    return v;
}

QString codice_voce(Archivi_fonti &a, const Tabella &k, const Voce_contratto &v)
{
    if (v.codice)
        return k.GetTrimString(v.codice).toUpper();
    return Campo_maiuscolo(primo(a.tab_con), "CODICESCOM");
}

bool trova_vario(Documento_fattura &m, const QString &codice)
{
    Articolo_vario_cercato vario{.codice = codice, .artvar = &m.Tabella_di(QStringLiteral("ARTVAR"))};
    return !codice.isEmpty() && Cerca_articolo_vario(vario) > 0;
}

// Model and frame of a contract's trade-in: the records, or false (shown).
bool verifica_permuta(Documento_fattura &m, const QString &codice, const QString &telaio, uint32_t &rec_mezzo,
                      uint32_t &rec_telaio, bool carico)
{
    Mezzo_cercato mezzo{.testo = codice, .mezzi = &m.Tabella_di(QStringLiteral("MEZZI"))};
    const int r = Trova_mezzo(mezzo);
    if (r <= 0) {
        Mostra_messaggio(carico ? QStringLiteral("ATTENZIONE !\n\nCodice Mezzo per la Permuta inesistente o errato.\n\n"
                                                 "Impossibile selezionare il Contratto.")
                                : QStringLiteral("ATTENZIONE ! Il Codice Mezzo per la Permuta del Contratto è "
                                                 "inesistente o errato"));
        return false;
    }
    rec_mezzo = uint32_t(r);
    Tabella &mt = m.Tabella_di(QStringLiteral("MEZZITEL"));
    Telaio_cercato permuta{.telaio = telaio, .modello = mezzo.codice, .mezzitel = &mt};
    const int t = Trova_telaio(permuta);
    rec_telaio = uint32_t(std::max(0, t));
    if (t <= 0 && permuta.gia_caricato) {
        Mostra_messaggio(carico ? QStringLiteral("ATTENZIONE !\n\nIl Telaio della Permuta è già associato ad altro "
                                                 "mezzo.\n\nImpossibile selezionare il Contratto.")
                                : QStringLiteral("ATTENZIONE ! Il telaio della Permuta del Contratto è già associato "
                                                 "ad altro mezzo."));
        return false;
    }
    if (t > 0 && (mt.Go(uint32_t(t)), mt.GetDouble("GIACENZA") > 0)) {
        Mostra_messaggio(carico ? QStringLiteral("ATTENZIONE !\n\nIl Telaio della Permuta è già in giacenza.\n\n"
                                                 "Impossibile selezionare il Contratto.")
                                : QStringLiteral("ATTENZIONE ! Il telaio della Permuta del Contratto è già in "
                                                 "giacenza."));
        return false;
    }
    return true;
}

bool vende_il_mezzo(const Documento_fattura &m, const Tabella &k)
{
    const bool usato = k.GetTrimString("USATO").toUpper() == u"S";
    return m.causale.vendita_usato == usato;
}

// The frame of the contract's vehicle: its record, or 0 (shown).
uint32_t Record_telaio_contratto(Documento_fattura &m, const Tabella &k, bool carico)
{
    const auto rifiuta = [&](const char *testo, const char *carica) {
        Mostra_messaggio(QString::fromUtf8(carico ? carica : testo));
        return 0u;
    };
    Tabella &mt = m.Tabella_di(QStringLiteral("MEZZITEL"));
    Telaio_cercato cercato{.telaio = k.GetTrimString("TELAIO"), .modello = k.GetTrimString("MEZZO"), .mezzitel = &mt};
    const int t = Trova_telaio(cercato);
    if (t <= 0)
        return rifiuta("ATTENZIONE ! Il Telaio del Contratto è inesistente.",
                       "ATTENZIONE !\n\nTelaio inesistente.\n\nImpossibile selezionare il Contratto.");
    mt.Go(uint32_t(t));
    if (mt.GetDouble("GIACENZA") != 1)
        return rifiuta(
            "ATTENZIONE ! Il Telaio del Contratto non è in giacenza.",
            "ATTENZIONE !\n\nIl Telaio del Contratto non è in giacenza.\n\nImpossibile selezionare il Contratto.");
    if (mt.GetDouble("IMPEGNATO") != 0)
        return rifiuta(
            "ATTENZIONE ! Il Telaio del Contratto è già impegnato.",
            "ATTENZIONE !\n\nIl Telaio del Contratto è già impegnato.\n\nImpossibile selezionare il Contratto.");
    return uint32_t(t);
}

} // namespace

bool Verifica_contratto(Documento_fattura &m, Archivi_fonti &a, uint32_t record, bool chiedi)
{
    primo(a.tab_con);
    Tabella &k = a.contratt;
    k.Refresh();
    if (record == 0 || record > k.RecCount())
        return false;
    k.Go(record);
    const auto rifiuta = [](const QString &testo) {
        Mostra_messaggio(testo);
        return false;
    };
    if (k.IsDeleted() || !selezionabile(k, {m.causale.vendita_usato, m.causale.permuta}))
        return rifiuta(QStringLiteral("ATTENZIONE ! Contratto non selezionabile."));
    if (chiedi && k.GetDouble("TIMPSAL") != 0 &&
        !Richiesta_password_amministratore(QString(),
                                           QStringLiteral(" ATTENZIONE !\n\n Per fatturare un Contratto non saldato "
                                                          "bisogna inputare la\n password di amministratore."),
                                           PSW_AMMINISTRATORE, QString()))
        return false;
    k.Go(record);
    Conto_cercato cliente{.clienti = &m.Tabella_di(QStringLiteral("CLIENTI")),
                          .mmcc = k.GetInteger("MMCC"),
                          .ssss = k.GetInteger("SSSS"),
                          .solo_completi = true,
                          .tipo = QStringLiteral("C")};
    if (Trova_conto(cliente) <= 0)
        return rifiuta(QStringLiteral("ATTENZIONE ! Il Cliente del Contratto è inesistente"));
    Numero_cercato pagamento{.numero = k.GetInteger("PAGAMENTO"), .tabella = &m.Tabella_di(QStringLiteral("CONDPAG"))};
    if (Cerca_pagamento(pagamento) <= 0)
        return rifiuta(QStringLiteral("ATTENZIONE ! La Condizione di Pagamento del Contratto è inesistente"));
    Mezzo_cercato mezzo{.testo = k.GetTrimString("MEZZO"), .mezzi = &m.Tabella_di(QStringLiteral("MEZZI"))};
    if (Trova_mezzo(mezzo) <= 0)
        return rifiuta(QStringLiteral("ATTENZIONE ! Il Codice Mezzo del Contratto è inesistente"));
    if (vende_il_mezzo(m, k) || k.GetTrimString("USATO").toUpper() != u"S") {
        if (Record_telaio_contratto(m, k, false) == 0)
            return false;
        if (k.GetDouble("IMPORTO_P") > 0) {
            Codice_cercato iva{.codice = k.GetTrimString("IVA_P").toUpper(),
                               .tabella = &m.Tabella_di(QStringLiteral("TAB_IVA"))};
            if (Cerca_codice_iva(iva) <= 0)
                return rifiuta(
                    QStringLiteral("ATTENZIONE ! Il codice Iva per la Permuta del Contratto è inesistente."));
            uint32_t rm = 0, rt = 0;
            if (!verifica_permuta(m, k.GetTrimString("CODICE_P"), k.GetTrimString("TELAIO_P"), rm, rt, false))
                return false;
        }
    }
    for (const Voce_contratto &v : voci_contratto()) {
        if (k.GetDouble(v.importo) <= 0)
            continue;
        const QString codice = codice_voce(a, k, v);
        if (!trova_vario(m, codice))
            return rifiuta(QStringLiteral("ATTENZIONE ! Codice \"") + codice + QString::fromUtf8(v.fine_verifica));
    }
    Tabella &r = a.contraac;
    const int numero = k.GetInteger("NUMERO");
    const QDate data = k.GetDate("DATA");
    const int causale = k.GetInteger("CODCAUSA");
    r.Refresh();
    r.SetOrder(1);
    r.SetSoftSeek(true);
    r.Seek(Numero_con_spazi(numero, 6) + Data_chiave(data) + Numero_con_spazi(causale, 3));
    r.SetSoftSeek(false);
    Tabella &art = m.Tabella_di(QStringLiteral("ARTICOLI"));
    for (; !r.Eof() && r.GetInteger("NUMERO") == numero && r.GetDate("DATA") == data &&
           r.GetInteger("CODCAUSA") == causale;
         r.Skip(1)) {
        const QString codice = r.GetTrimString("ARTICOLO").toUpper();
        const QString tipo = r.GetTrimString("TIPO").toUpper();
        if (codice.isEmpty() || speciale_escluso(Codice_riga_speciale(codice)))
            continue;
        const bool ok = tipo == u"A" ? Trova_articolo(codice, art) > 0 : tipo == u"V" ? trova_vario(m, codice) : true;
        if (!ok)
            return rifiuta(QStringLiteral("ATTENZIONE ! Codice \"") + codice +
                           QStringLiteral("\" Accessori del Contratto, inesistente"));
    }
    return true;
}

bool Carica_contratto(Documento_fattura &m, Archivi_fonti &a, uint32_t record, bool controllo_giacenza,
                      Contratto_fattura &c)
{
    const auto rifiuta = [](const QString &testo) {
        Mostra_messaggio(testo);
        return false;
    };
    const QString impossibile = QStringLiteral("\n\nImpossibile selezionare il Contratto.");
    primo(a.tab_con);
    Tabella &mag = primo(m.Tabella_di(QStringLiteral("TAB_MAG")));
    Tabella &k = a.contratt;
    k.Refresh();
    k.SetOrder(1);
    if (record == 0 || record > k.RecCount())
        return false;
    k.Go(record);
    c = {};
    c.record = record;
    c.numero = k.GetInteger("NUMERO");
    c.data = k.GetDate("DATA");
    c.sigla = k.GetTrimString("SIGLA");
    c.mmcc = k.GetInteger("MMCC");
    c.ssss = k.GetInteger("SSSS");
    c.pagamento = k.GetInteger("PAGAMENTO");
    // Price list 0 is list 1, as for every other source.
    c.listino = std::clamp(k.GetInteger("LISTINO"), 1, 30);
    c.conto_vendita = k.GetInteger("CVEND");
    c.stato_fatturato = k.GetTrimString("STATO").toUpper() == u"F";
    const bool usato_causale = m.causale.vendita_usato;
    c.resto_usato =
        usato_causale && (k.GetDouble("IMPPAS") + k.GetDouble("IMPPASE") != 0 || k.GetDouble("TIMPACC") != 0);
    Conto_cercato del_contratto{.clienti = &m.Tabella_di(QStringLiteral("CLIENTI")),
                                .mmcc = c.mmcc,
                                .ssss = c.ssss,
                                .solo_completi = true,
                                .tipo = QStringLiteral("C")};
    if (Trova_conto(del_contratto) <= 0)
        return rifiuta(QStringLiteral("ATTENZIONE !\n\nCliente inesistente.") + impossibile);
    Numero_cercato pagamento{.numero = c.pagamento, .tabella = &m.Tabella_di(QStringLiteral("CONDPAG"))};
    if (Cerca_pagamento(pagamento) <= 0)
        return rifiuta(QStringLiteral("ATTENZIONE !\n\nCondizione di Pagamento inesistente.") + impossibile);
    if (!m.Applica_cliente(c.mmcc, c.ssss, nullptr, false))
        return rifiuta(QStringLiteral("ATTENZIONE !\n\nCliente inesistente.") + impossibile);
    k.Go(record);
    Tabella &mezzi = m.Tabella_di(QStringLiteral("MEZZI"));
    Mezzo_cercato mezzo{.testo = k.GetTrimString("MEZZO"), .mezzi = &mezzi};
    const int rec_mezzo = Trova_mezzo(mezzo);
    const QString &codice_mezzo = mezzo.codice;
    if (rec_mezzo <= 0)
        return rifiuta(QStringLiteral("ATTENZIONE !\n\nMezzo inesistente.") + impossibile);
    mezzi.Go(uint32_t(rec_mezzo));
    const QString um = mezzi.GetTrimString("UNITA_MISU").toUpper(), gruppo = mezzi.GetTrimString("GRUPPO").toUpper(),
                  classe = mezzi.GetTrimString("CLASSE").toUpper();
    const Conto conto_mezzo = conto(mezzi, "MMCC_RICAV", "SSSS_RICAV");
    const int deposito = Campo_maiuscolo(mag, "DEPOSITI") == u"S"
                             ? std::max(0, Trova_deposito(QStringLiteral("M"), codice_mezzo, nullptr))
                             : 0;
    const bool vende = vende_il_mezzo(m, k);
    uint32_t rec_telaio = 0;
    QString descrizione, targa;
    Conto conto_telaio;
    bool telaio_usato = false;
    Tabella &mt = m.Tabella_di(QStringLiteral("MEZZITEL"));
    if (vende) {
        rec_telaio = Record_telaio_contratto(m, k, true);
        if (rec_telaio == 0)
            return false;
        mt.Go(rec_telaio);
        descrizione = mt.GetTrimString("DESC");
        if (descrizione.isEmpty())
            descrizione = mezzi.GetTrimString("DESC");
        conto_telaio = conto(mt, "MMCC_RICAV", "SSSS_RICAV");
        telaio_usato = mt.GetInteger("USATO") == 1;
        targa = mt.GetTrimString("TARGA");
        k.Go(record);
        if (k.GetDouble("IMPORTO_P") > 0) {
            Permuta_contratto &p = c.permuta;
            p.presente = true;
            p.codice = k.GetTrimString("CODICE_P").toUpper();
            p.telaio = k.GetTrimString("TELAIO_P").toUpper();
            p.desc = k.GetTrimString("DESC_P");
            p.iva = k.GetTrimString("IVA_P").toUpper();
            p.marca = k.GetTrimString("MARCA_P").toUpper();
            p.modello = k.GetTrimString("MODELLO_P").toUpper();
            p.cilindrata = k.GetInteger("CILIN_P");
            p.targa = k.GetTrimString("TARGA_P");
            p.colore = k.GetTrimString("COLORE_P");
            p.km = k.GetInteger("KM_P");
            p.anno = k.GetInteger("ANNO_P");
            p.importo = k.GetDouble("IMPORTO_P");
            p.importo_ivato = k.GetDouble("TIMPPER");
            if (!verifica_permuta(m, p.codice, p.telaio, p.record_mezzo, p.record_telaio, true))
                return false;
        }
    }
    k.Go(record);
    Tabella &b = m.Buffer();
    riga_descrittiva(b, QStringLiteral("Contratto N. ") + QString::number(c.numero) + QStringLiteral(" del ") +
                            c.data.toString(QStringLiteral("dd.MM.yyyy")));
    if (vende) {
        Conto cv = conto_telaio;
        if ((usato_causale || telaio_usato) && (cv.mmcc < 1 || cv.ssss < 1))
            cv = conto(mag, "MMCC_USATI", "SSSS_USATI");
        if (cv.mmcc < 1 || cv.ssss < 1)
            cv = conto_mezzo;
        b.AppendBlank();
        b.ReplaceString("TIPO", QStringLiteral("M"));
        b.ReplaceString("ARTICOLO", codice_mezzo);
        b.ReplaceString("DESC", descrizione);
        b.ReplaceString("TELAIO", k.GetTrimString("TELAIO").toUpper());
        b.ReplaceString("UM", um);
        b.ReplaceString("IVA", k.GetTrimString("ALQLIS").toUpper());
        b.ReplaceDouble("QTA", 1);
        b.ReplaceDouble("PREZZO", k.GetDouble("PREZZO"));
        b.ReplaceDouble("IMPORTO", k.GetDouble("PREZZO"));
        b.ReplaceDouble("MMCC_MERCI", cv.mmcc);
        b.ReplaceDouble("SSSS_MERCI", cv.ssss);
        b.ReplaceString("GRUPPO", gruppo);
        b.ReplaceString("CLASSE", classe);
        b.ReplaceDouble("RECART", rec_mezzo);
        b.ReplaceDouble("RECTEL", rec_telaio);
        b.ReplaceDouble("DEPART", deposito);
        b.ReplaceString("TARGA", targa);
        b.Commit();
        m.Importo_dettaglio('+', true);
    }
    if (usato_causale)
        return true;
    Tabella &artvar = m.Tabella_di(QStringLiteral("ARTVAR"));
    for (const Voce_contratto &v : voci_contratto()) {
        k.Go(record);
        const double importo = k.GetDouble(v.importo);
        if (importo <= 0)
            continue;
        const QString codice = codice_voce(a, k, v);
        const QString iva = k.GetTrimString(v.iva).toUpper();
        if (!trova_vario(m, codice))
            return rifiuta(QStringLiteral("ATTENZIONE !\n\nCodice \"") + codice + QString::fromUtf8(v.fine_carico) +
                           impossibile);
        const double valore = v.segno * importo;
        const bool solo_importo = artvar.GetInteger("TIPOCODICE") == 1 && artvar.GetInteger("TIPOINP") == 1;
        b.AppendBlank();
        b.ReplaceString("TIPO", QStringLiteral("V"));
        b.ReplaceString("ARTICOLO", codice);
        b.ReplaceString("DESC", artvar.GetTrimString("DESC"));
        b.ReplaceString("IVA", iva);
        if (!solo_importo) {
            b.ReplaceString("UM", artvar.GetTrimString("UNITA_MISU").toUpper().leftJustified(2, u' '));
            b.ReplaceDouble("QTA", 1);
            b.ReplaceDouble("PREZZO", valore);
        }
        b.ReplaceDouble("IMPORTO", valore);
        const Conto ca = conto(artvar, "MMCC_RICAV", "SSSS_RICAV");
        b.ReplaceDouble("MMCC_MERCI", ca.mmcc);
        b.ReplaceDouble("SSSS_MERCI", ca.ssss);
        b.ReplaceDouble("RECART", artvar.RecNo());
        b.ReplaceDouble("TIPOCODICE", artvar.GetInteger("TIPOCODICE"));
        b.ReplaceDouble("TIPOINP", artvar.GetInteger("TIPOINP"));
        b.Commit();
        m.Importo_dettaglio('+', true);
        if (v.codice) {
            QStringList righe;
            for (const char *campo : {"DESC1", "DESC2", "DESC3", "DESC4", "DESC5"})
                if (!testo_campo(artvar, campo).isEmpty())
                    righe << artvar.GetTrimString(campo);
            for (const QString &testo : righe)
                riga_descrittiva(b, testo);
        }
    }
    // Accessories.
    const Conto magazzino = conto(primo(mag), "MMCC_VEND", "SSSS_VEND");
    const Conto cliente = conto_cliente(m);
    const QString controllo = Campo_maiuscolo(mag, "CHEKGIACEN");
    const QString segno = Segno_causale(m);
    Tabella &art = m.Tabella_di(QStringLiteral("ARTICOLI"));
    Tabella &r = a.contraac;
    k.Go(record);
    const int causale = k.GetInteger("CODCAUSA");
    r.Refresh();
    r.SetOrder(1);
    r.SetSoftSeek(true);
    r.Seek(Numero_con_spazi(c.numero, 6) + Data_chiave(c.data) + Numero_con_spazi(causale, 3));
    r.SetSoftSeek(false);
    bool prima = true;
    for (; !r.Eof() && r.GetInteger("NUMERO") == c.numero && r.GetDate("DATA") == c.data &&
           r.GetInteger("CODCAUSA") == causale;
         r.Skip(1)) {
        const QString tipo = r.GetTrimString("TIPO").toUpper();
        const QString codice = r.GetTrimString("ARTICOLO").toUpper();
        const QString speciale = Codice_riga_speciale(codice);
        const double qta = r.GetDouble("QTA");
        Conto cr = conto(r, "MMCC_MERCI", "SSSS_MERCI");
        Dati_articolo_riga d;
        bool vario = false;
        if (!speciale_escluso(speciale) && !codice.isEmpty()) {
            if (tipo == u"A" && (d.articolo = uint32_t(std::max(0, Trova_articolo(codice, art)))) > 0) {
                const double giacenza = art.GetDouble("GIACENZA");
                if (diminuisce_giacenza(segno, qta) && controllo.contains(u'C') && controllo_giacenza &&
                    std::abs(qta) > giacenza)
                    return rifiuta(
                        messaggio_giacenza(art, codice, giacenza, qta,
                                           QStringLiteral("Qtà non disponibile. Impossibile Fatturare il Contratto.")));
                dati_articolo(m, codice, qta, d);
            } else if (tipo == u"V") {
                vario = dati_vario(m, codice, d);
            }
        }
        if (speciale != u".3" && (cr.mmcc == 0 || cr.ssss == 0) && !conto_speciale(m, speciale, cr))
            cr = vario ? primo_pieno({d.conto_articolo}) : primo_pieno({d.conto_articolo, cliente, magazzino});
        if (prima)
            riga_descrittiva(b, QStringLiteral("Accessori e Forniture extra"));
        prima = false;
        copia_riga(m, r, d, cr);
    }
    k.Go(record);
    const double arrotondamento = k.GetDouble("IMPARR");
    if (arrotondamento != 0) {
        primo(mag);
        QString desc = testo_campo(mag, "DESCARR");
        if (desc.isEmpty())
            desc = QStringLiteral("Arrotondamento");
        b.AppendBlank();
        b.ReplaceString("TIPO", QStringLiteral("V"));
        b.ReplaceString("ARTICOLO", QStringLiteral(".1"));
        b.ReplaceString("DESC", desc);
        b.ReplaceString("IVA", Campo_maiuscolo(mag, "CODIVAARR"));
        b.ReplaceDouble("IMPORTO", arrotondamento);
        const Conto ca = conto(mag, "MMCCARR", "SSSSARR");
        b.ReplaceDouble("MMCC_MERCI", ca.mmcc);
        b.ReplaceDouble("SSSS_MERCI", ca.ssss);
        b.Commit();
        m.Importo_dettaglio('+', true);
    }
    return true;
}

int Causale_resto_contratto(Tabella &tab_mag, Tabella &causamag)
{
    primo(tab_mag);
    const int codice = tab_mag.Eof() ? 0 : Campo_intero(tab_mag, "CAUCONACC");
    causamag.Refresh();
    if (codice <= 0 || uint32_t(codice) > causamag.RecCount())
        return 0;
    const uint32_t prima = causamag.RecNo();
    causamag.Go(uint32_t(codice));
    const int conta = Campo_intero(causamag, "CONTA_DC");
    const bool valida = !causamag.IsDeleted() && Campo_maiuscolo(causamag, "SELARTICO") == u"E" &&
                        Campo_maiuscolo(causamag, "TIPO") == u"F" && Campo_maiuscolo(causamag, "CLI_FOR") == u"C" &&
                        Campo_maiuscolo(causamag, "OFFICINA") != u"S" && Campo_maiuscolo(causamag, "USATO").isEmpty() &&
                        conta >= 1 && conta <= 30;
    if (prima > 0 && prima <= causamag.RecCount())
        causamag.Go(prima);
    return valida ? codice : 0;
}

int Righe_imballi(Documento_fattura &m, Archivi_fonti &a, const QString &testo, const QStringList &commenti, int mmcc,
                  int ssss)
{
    Conto c{mmcc, ssss};
    Conto_cercato ricavi{
        .piacon = &a.piacon, .mmcc = mmcc, .ssss = ssss, .solo_completi = true, .tipo = QStringLiteral("P")};
    if (!c.pieno() || Trova_conto(ricavi) <= 0)
        c = conto(primo(m.Tabella_di(QStringLiteral("TAB_MAG"))), "MMCC_VEN2", "SSSS_VEN2");
    Tabella &b = m.Buffer();
    int righe = 0;
    for (const Voce_imballo &v : Leggi_voci_fattura(testo)) {
        if (righe == 0)
            for (const QString &commento : commenti)
                if (!commento.trimmed().isEmpty())
                    riga_descrittiva(b, commento);
        QString iva = v.iva.toUpper();
        Codice_iva_riga(m.Tabella_di(QStringLiteral("TAB_IVA")), m.cliente.split_payment, m.cliente.iva_agevolata, iva);
        b.AppendBlank();
        b.ReplaceString("TIPO", QStringLiteral("V"));
        b.ReplaceString("ARTICOLO", QStringLiteral(".2"));
        b.ReplaceString("DESC", v.codice + QStringLiteral(" / ") + v.descrizione);
        b.ReplaceString("UM", v.um);
        b.ReplaceString("IVA", iva);
        b.ReplaceDouble("QTA", v.quantita);
        b.ReplaceDouble("PREZZO", v.prezzo);
        b.ReplaceDouble("MMCC_MERCI", c.mmcc);
        b.ReplaceDouble("SSSS_MERCI", c.ssss);
        b.Commit();
        m.Importo_dettaglio('+', true);
        ++righe;
    }
    return righe;
}

} // namespace vorn
