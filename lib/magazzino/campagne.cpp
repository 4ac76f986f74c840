#include "lib/magazzino/campagne.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/archivi_documento.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"

#include <algorithm>
#include <set>

namespace vorn {

namespace {

bool rifiutaCampagna(Esito_campagna &e, const QString &messaggio, const QString &campo)
{
    Mostra_messaggio(messaggio);
    e.campo = campo;
    return false;
}

int contatoreCampagne(Tabella &tab_mag)
{
    return Valore_contatore(tab_mag, "N_CAMPAGNA");
}

uint32_t recordCampagna(Tabella &t, int numero)
{
    const std::vector<uint32_t> r = Record_numero(t, numero);
    return r.empty() ? 0 : r.front();
}

int numeroLibero(Tabella &campagne, Tabella &tab_mag)
{
    return Numero_libero_contatore(campagne, tab_mag, "N_CAMPAGNA");
}

bool clienteEsiste(Tabella &c, int mmcc, int ssss)
{
    c.Refresh();
    c.SetOrder(1);
    return c.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) && !c.IsDeleted() &&
           c.GetLong("MMCC") == mmcc && c.GetLong("SSSS") == ssss;
}

QString descrizioneArticolo(Tabella &a, const QString &codice)
{
    const uint32_t r = Archivi_documento::Record_codice(a, codice);
    if (r == 0)
        return {};
    a.Go(r);
    return a.GetTrimString("DESC");
}

} // namespace

QString Chiave_campagna(int numero)
{
    return Numero_con_spazi(numero, 6);
}

bool Controllo_righe_campagna(const std::vector<Riga_campagna> &righe)
{
    std::set<QString> visti;
    bool accetta_tutti = false;
    int vive = 0;
    for (size_t k = 0; k < righe.size(); ++k) {
        const Riga_campagna &r = righe[k];
        if (r.eliminato)
            continue;
        ++vive;
        const QString riga = QStringLiteral(", alla Riga N° ") + QString::number(k + 1);
        const QString codice = r.articolo.trimmed().toUpper();
        if (codice.isEmpty()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice non specificato") + riga);
            return false;
        }
        if (Arrotonda(3, r.qta) <= 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice \"") + codice +
                             QStringLiteral("\" con qtà non specificata o minore di zero") + riga);
            return false;
        }
        if (!accetta_tutti && !visti.insert(codice).second) {
            const int scelta = Messaggio_pulsanti(
                QStringLiteral("ATTENZIONE !\n\nRiga n° ") + QString::number(k + 1) +
                    QStringLiteral("\n\nArticolo movimentato più volte.\n\nCodice : ") + codice +
                    QStringLiteral("\nDescrizione : ") + r.desc.trimmed() + QStringLiteral("\n\nCosa fare ?"),
                QStringLiteral(" Verifica "),
                {QStringLiteral("Accetta"), QStringLiteral("Annulla"), QStringLiteral("Accetta tutti")});
            if (scelta == 2)
                return false;
            if (scelta == 3)
                accetta_tutti = true;
        }
    }
    if (vive == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Campagna senza dettagli"));
        return false;
    }
    return true;
}

struct Campagna_vendita::Impl : Archivi_documento
{
    Impl() : Archivi_documento(QStringLiteral("_CAMPADET")) {}

    Tabella campagne{QStringLiteral("CAMPAGNE")}, campadet{QStringLiteral("CAMPADET")},
        articoli{QStringLiteral("ARTICOLI")}, clienti{QStringLiteral("CLIENTI")}, tab_mag{QStringLiteral("TAB_MAG")},
        artagg{QStringLiteral("ARTAGG")}, artcom{QStringLiteral("ARTCOM")}, condvend{QStringLiteral("CONDVEND")};

    std::vector<Tabella *> tabelle() override
    {
        return {&artagg, &artcom, &articoli, &campadet, &campagne, &clienti, &condvend, &tab_mag};
    }
};

namespace {

// The work copy the form's grid edits: the line fields, then the form's own.
constexpr std::initializer_list<Campo_lavoro> Campi_campadet = {
    {"NUMERO", 'N', 6, 0},    {"ARTICOLO", 'C', 20, 0}, {"QTA", 'N', 13, 3},   {"DATAINI", 'D', 8, 0},
    {"DATAFIN", 'D', 8, 0},   {"MMCC", 'N', 4, 0},      {"SSSS", 'N', 4, 0},   {"DESC", 'C', 90, 0},
    {"SELEZIONA", 'N', 1, 0}, {"TIPO", 'C', 1, 0},      {"RECART", 'N', 6, 0}, {"PUNTA", 'N', 6, 0},
    {"ELIMINATO", 'N', 1, 0},
};

} // namespace

Campagna_vendita::Campagna_vendita() : d(std::make_unique<Impl>())
{
    Usa_archivi(*d);
}

Campagna_vendita::~Campagna_vendita()
{
    Chiudi();
}

bool Campagna_vendita::Apri()
{
    Chiudi();
    if (!d->Apri_archivi_documento() ||
        !Apri_tabella_lavoro(d->buffer, QStringLiteral("_CAMPADET.DBF"), Campi_campadet)) {
        Chiudi();
        return false;
    }
    d->aperto = true;
    Nuovo();
    return true;
}

void Campagna_vendita::Chiudi()
{
    d->Chiudi_tabelle();
    m_record = 0;
}

void Campagna_vendita::Nuovo()
{
    if (d->aperto)
        d->Ricomincia();
    dimentica();
}

void Campagna_vendita::dimentica()
{
    if (d->aperto)
        d->Sblocca_archivi();
    m_record = 0;
    m_dati = {};
    m_righe.clear();
    m_avviso.clear();
}

int Campagna_vendita::Numero_disponibile()
{
    return d->aperto ? numeroLibero(d->campagne, d->tab_mag) : 0;
}

bool Campagna_vendita::Carica(int numero)
{
    if (!d->aperto || numero <= 0)
        return false;
    const uint32_t record = recordCampagna(d->campagne, numero);
    return record != 0 && Carica_record(record);
}

bool Campagna_vendita::Carica_record(uint32_t record)
{
    if (!d->aperto || record == 0)
        return false;
    Nuovo();
    Tabella &t = d->campagne;
    t.Refresh();
    if (!Blocca_record(t, record, QStringLiteral("Campagna"))) {
        Nuovo();
        return false;
    }
    t.Go(record);
    if (t.Eof() || t.IsDeleted() || t.GetLong("NUMERO") <= 0) {
        Nuovo();
        return false;
    }
    m_record = record;
    leggi();
    return true;
}

void Campagna_vendita::leggi()
{
    Tabella &t = d->campagne;
    m_dati.numero = t.GetLong("NUMERO");
    m_dati.dataini = t.GetDate("DATAINI");
    m_dati.datafin = t.GetDate("DATAFIN");
    m_dati.mmcc = t.GetLong("MMCC");
    m_dati.ssss = t.GetLong("SSSS");
    m_dati.note1 = t.GetTrimString("NOTE1");
    m_dati.note2 = t.GetTrimString("NOTE2");
    m_dati.note3 = t.GetTrimString("NOTE3");
    if (!clienteEsiste(d->clienti, m_dati.mmcc, m_dati.ssss))
        m_avviso = QStringLiteral("ATTENZIONE ! Cliente inesistente");
    Tabella &r = d->campadet;
    for (const uint32_t rec : Record_numero(r, m_dati.numero)) {
        r.Go(rec);
        Riga_campagna riga;
        riga.articolo = r.GetTrimString("ARTICOLO").toUpper();
        riga.qta = r.GetDouble("QTA");
        riga.record = rec;
        m_righe.push_back(riga);
    }
    for (Riga_campagna &riga : m_righe)
        riga.desc = descrizioneArticolo(d->articoli, riga.articolo);
}

bool Campagna_vendita::Salva(const Dati_campagna &v, const std::vector<Riga_campagna> &righe, Esito_campagna &e)
{
    e = {};
    if (!d->aperto)
        return false;
    Tabella &campagne = d->campagne, &campadet = d->campadet, &tab_mag = d->tab_mag;
    const bool caricato = m_record != 0;
    const uint32_t record = m_record;
    int numero = caricato ? m_dati.numero : v.numero;
    bool da_contatore = false;

    const auto numeroTipato = [&]() -> bool {
        if (caricato || numero <= 0)
            return true;
        if (recordCampagna(campagne, numero) != 0)
            return rifiutaCampagna(e, QStringLiteral("ATTENZIONE ! Campagna già presente in archivio"),
                                   QStringLiteral("AE_NUMERO"));
        if (numero > contatoreCampagne(tab_mag))
            return rifiutaCampagna(e,
                                   QStringLiteral("ATTENZIONE ! N° Campagna maggiore di quello esistente in tabella"),
                                   QStringLiteral("AE_NUMERO"));
        return true;
    };

    Passi_registrazione passi;
    passi.controlli = [&] {
        if (!v.dataini.isValid())
            return rifiutaCampagna(e, QStringLiteral("ATTENZIONE ! Inserire la Data di Inizio Campagna"),
                                   QStringLiteral("ME_DATAINI"));
        if (!v.datafin.isValid())
            return rifiutaCampagna(e, QStringLiteral("ATTENZIONE ! Inserire la Data di Fine Campagna"),
                                   QStringLiteral("ME_DATAFIN"));
        // A period that ends before it starts would never commit anything.
        if (v.datafin < v.dataini)
            return rifiutaCampagna(
                e, QStringLiteral("ATTENZIONE ! La Data di Fine Campagna è precedente alla Data di Inizio Campagna."),
                QStringLiteral("ME_DATAFIN"));
        if (v.mmcc == 0 || v.ssss == 0)
            return rifiutaCampagna(e, QStringLiteral("ATTENZIONE ! Selezionare il Cliente"), QStringLiteral("AE_MMCC"));
        if (!clienteEsiste(d->clienti, v.mmcc, v.ssss))
            return rifiutaCampagna(e, QStringLiteral("ATTENZIONE ! Cliente errato"), QStringLiteral("AE_MMCC"));
        if (!numeroTipato())
            return false;
        if (!Controllo_righe_campagna(righe)) {
            e.campo = QStringLiteral("DBG_CAM");
            return false;
        }
        return true;
    };
    passi.blocchi = [&](Blocchi_documento &blocchi) {
        blocchi.Tabella_intera(campadet);
        if (caricato)
            blocchi.Record(campagne, record);
        else
            blocchi.Record(tab_mag, 1);
    };
    passi.numero = [&] {
        if (caricato) {
            campagne.Refresh();
            if (!Record_vivo(campagne, record) || campagne.GetLong("NUMERO") != numero)
                return rifiutaCampagna(e, QStringLiteral("ATTENZIONE ! Campagna eliminata da un'altra postazione."),
                                       QStringLiteral("ME_DATAINI"));
            return true;
        }
        if (numero > 0)
            return numeroTipato();
        numero = numeroLibero(campagne, tab_mag);
        if (numero < 1 || numero > 999999)
            return rifiutaCampagna(e,
                                   QStringLiteral("ATTENZIONE !\n\nIl numero assegnato (") + QString::number(numero) +
                                       QStringLiteral(") è inferiore o superiore al massimo consentito.\n"
                                                      "Impossibile confermare la Campagna."),
                                   QStringLiteral("ME_DATAINI"));
        da_contatore = true;
        return true;
    };
    passi.documento = QStringLiteral("Campagna");
    passi.nome_documento = [&] { return QStringLiteral("Campagna n° ") + QString::number(numero); };
    uint32_t scritto = record;
    passi.scrivi = [&](Registrazione &reg) {
        // The header first: no line exists without it.
        if (caricato) {
            campagne.Go(record);
            reg.Prima_di_modificare(campagne);
        } else {
            reg.Accoda(campagne);
            campagne.ReplaceDouble("NUMERO", numero);
        }
        campagne.ReplaceDouble("MMCC", v.mmcc);
        campagne.ReplaceDouble("SSSS", v.ssss);
        campagne.ReplaceDate("DATAINI", v.dataini);
        campagne.ReplaceDate("DATAFIN", v.datafin);
        campagne.ReplaceString("NOTE1", v.note1.trimmed());
        campagne.ReplaceString("NOTE2", v.note2.trimmed());
        campagne.ReplaceString("NOTE3", v.note3.trimmed());
        campagne.Commit();
        Rileggi_dopo_commit(campagne);
        scritto = campagne.RecNo();
        if (da_contatore && !Scrivi_contatore(tab_mag, 1, "N_CAMPAGNA", numero))
            return false;

        // Only live records of this campaign are rewritten or deleted.
        std::vector<uint32_t> propri;
        if (caricato)
            propri = Record_numero(campadet, numero);
        const auto proprio = [&](uint32_t r) {
            return r != 0 && std::find(propri.begin(), propri.end(), r) != propri.end();
        };
        for (const Riga_campagna &r : righe) {
            if (r.eliminato) {
                if (proprio(r.record))
                    Elimina_record_documento(reg, campadet, r.record);
                continue;
            }
            if (proprio(r.record)) {
                campadet.Go(r.record);
                reg.Prima_di_modificare(campadet);
            } else {
                reg.Accoda(campadet);
            }
            campadet.ReplaceDouble("NUMERO", numero);
            campadet.ReplaceString("ARTICOLO", r.articolo.trimmed().toUpper());
            campadet.ReplaceDouble("QTA", Arrotonda(3, r.qta));
            campadet.ReplaceDate("DATAINI", v.dataini);
            campadet.ReplaceDate("DATAFIN", v.datafin);
            campadet.ReplaceDouble("MMCC", v.mmcc);
            campadet.ReplaceDouble("SSSS", v.ssss);
            campadet.Commit();
            Rileggi_dopo_commit(campadet);
        }
        // A stored line no row names any more goes too.
        Elimina_record_tolti(reg, campadet, propri, righe);
        return true;
    };
    if (!Esegui_registrazione(passi)) {
        if (e.campo.isEmpty())
            e.campo = QStringLiteral("ME_DATAINI");
        return false;
    }
    e.numero = numero;
    e.record = scritto;
    e.da_contatore = da_contatore;
    dimentica();
    return true;
}

bool Campagna_vendita::Elimina(Esito_campagna &e)
{
    e = {};
    if (!d->aperto || m_record == 0)
        return false;
    Tabella &campagne = d->campagne, &campadet = d->campadet;
    const uint32_t record = m_record;
    const int numero = m_dati.numero;
    Passi_registrazione passi;
    passi.blocchi = [&](Blocchi_documento &blocchi) {
        blocchi.Tabella_intera(campadet);
        blocchi.Record(campagne, record);
    };
    passi.numero = [&] {
        campagne.Refresh();
        if (!Record_vivo(campagne, record) || campagne.GetLong("NUMERO") != numero)
            return rifiutaCampagna(e, QStringLiteral("ATTENZIONE ! Campagna eliminata da un'altra postazione."),
                                   QStringLiteral("ME_DATAINI"));
        return true;
    };
    passi.documento = QStringLiteral("Eliminazione Campagna n° ") + QString::number(numero);
    passi.scrivi = [&](Registrazione &reg) {
        for (const uint32_t r : Record_numero(campadet, numero))
            Elimina_record_documento(reg, campadet, r);
        Elimina_record_documento(reg, campagne, record);
        return true;
    };
    if (!Esegui_registrazione(passi)) {
        if (e.campo.isEmpty())
            e.campo = QStringLiteral("ME_DATAINI");
        return false;
    }
    e.numero = numero;
    e.record = record;
    dimentica();
    return true;
}

} // namespace vorn
