#include "lib/liste/liste_documenti.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/tabella_richiesta.h"
#include "lib/controlli/conversioni.h"
#include "lib/ganci.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"

#include <array>

namespace vorn {

namespace {

struct Voce_lista_documenti
{
    const char *nome;
    const char *titolo;
};

constexpr std::array<Voce_lista_documenti, kListe_documenti> kVoci{{
    {"TFM_LISTADOCORDCLI", " Ordini Clienti"},
    {"TFM_LISTADOCPRECLI", " Preventivi Clienti"},
    {"TFM_LISTADOCDDT", " Documenti di Trasporto"},
    {"TFM_LISTADOCFATTURE", " Fatture e Note di Credito"},
    {"TFM_LISTADOCOFF", " Schede Officina"},
    {"TFM_LISTADOCCONT", " Contratti"},
    {"TFM_LISTADOCORDFOR", " Ordini Fornitori"},
    {"TFM_LISTADOCPREFOR", " Preventivi Fornitori"},
    {"TFM_LISTADOCMOV", " Movimenti di Magazzino"},
    {"TFM_LISTADOCSCHPRO", " Schede Produzione"},
    {"TFM_LISTADOCTRASFE", " Trasferte"},
    {"TFM_LISTADOCRICEVUTE", " Ricevute Fiscali"},
    {"TFM_LISTAASSEGNI", " Lista Assegni"},
    {"TFM_LISTAINCASSI", " Movimenti di Incasso"},
    {"TFM_LISTADOCTAGLI", " Tagliandi di Accettazione"},
    {"TFM_LISTACAMPAGNE", " Campagne"},
    {"TFM_LISTADOCIMBA", " Imballi Movimenti"},
}};

// Shows the list of the kind over the header as it stands; the chosen
// record, or 0.
int mostra(Parametri_lista_documenti &p)
{
    p.record_iniziale = p.testate->Eof() ? 0 : p.testate->RecNo();
    const auto &gancio = Ganci_lib().liste_documenti[p.tipo];
    int scelto = 0;
    if (gancio)
        scelto = gancio(p);
    return scelto <= 0 ? 0 : int(p.testate->RecNo());
}

// The common steps: refresh, the order, the last document, the list. After
// Esc the caller's table is back in the order and on the record it had.
int apri(Parametri_lista_documenti p, int ordine)
{
    p.ordine = ordine;
    Tabella &t = *p.testate;
    const int ordine_prima = t.IndexOrd();
    const uint32_t record_prima = t.Eof() ? 0 : t.RecNo();
    try {
        t.Refresh();
        t.SetOrder(ordine);
        t.GoBottom();
        if (const int scelto = mostra(p); scelto > 0)
            return scelto;
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::Locked}))
            Mostra_errore_tabella(e);
    }
    try {
        t.SetOrder(ordine_prima);
        t.Go(record_prima);
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::Locked}))
            Mostra_errore_tabella(e);
    }
    return 0;
}

Parametri_lista_documenti parametri(Lista_documenti tipo, Tabella &testate, bool ricerca = true,
                                    const QString &xbase = {}, const QString &sql = {})
{
    Parametri_lista_documenti p;
    p.tipo = tipo;
    p.testate = &testate;
    p.ricerca = ricerca;
    p.condizione_xbase = xbase;
    p.condizione_sql = sql;
    return p;
}

} // namespace

QString Nome_lista_documenti(Lista_documenti tipo)
{
    return QString::fromLatin1(kVoci[size_t(tipo)].nome);
}

QString Titolo_lista_documenti(Lista_documenti tipo)
{
    return QString::fromLatin1(kVoci[size_t(tipo)].titolo);
}

int Apri_lista_ordini_clienti(Tabella &testate, Tabella *clienti, int ordine, bool ricerca, const QString &xbase,
                              const QString &sql)
{
    auto p = parametri(Lista_documenti::OrdiniClienti, testate, ricerca, xbase, sql);
    p.clienti = clienti;
    return apri(p, ordine);
}

int Apri_lista_preventivi_clienti(Tabella &testate, Tabella *clienti, int ordine, bool ricerca, const QString &xbase,
                                  const QString &sql)
{
    auto p = parametri(Lista_documenti::PreventiviClienti, testate, ricerca, xbase, sql);
    p.clienti = clienti;
    return apri(p, ordine);
}

int Apri_lista_ddt(Parametri_lista_documenti richiesta)
{
    if (!richiesta.testate)
        return 0;
    richiesta.tipo = Lista_documenti::Ddt;
    return apri(richiesta, richiesta.ordine);
}

int Apri_lista_fatture(Tabella &testate, Tabella *clienti, Tabella *agenti, Tabella *commesse, Tabella *causali,
                       int ordine)
{
    auto p = parametri(Lista_documenti::Fatture, testate);
    p.clienti = clienti;
    p.agenti = agenti;
    p.commesse = commesse;
    p.causali = causali;
    return apri(p, ordine);
}

int Apri_lista_schede_officina(Tabella &testate, Tabella *clienti, int ordine, bool ricerca, const QString &xbase,
                               const QString &sql)
{
    auto p = parametri(Lista_documenti::SchedeOfficina, testate, ricerca, xbase, sql);
    p.clienti = clienti;
    return apri(p, ordine);
}

int Apri_lista_contratti(Tabella &testate, Tabella *clienti, int ordine, bool ricerca, const QString &xbase,
                         const QString &sql)
{
    auto p = parametri(Lista_documenti::Contratti, testate, ricerca, xbase, sql);
    p.clienti = clienti;
    return apri(p, ordine);
}

int Apri_lista_ordini_fornitori(Tabella &testate, Tabella *fornitori, int ordine, bool ricerca, const QString &xbase,
                                const QString &sql)
{
    auto p = parametri(Lista_documenti::OrdiniFornitori, testate, ricerca, xbase, sql);
    p.fornitori = fornitori;
    return apri(p, ordine);
}

int Apri_lista_preventivi_fornitori(Tabella &testate, Tabella *fornitori, int ordine, bool ricerca,
                                    const QString &xbase, const QString &sql)
{
    auto p = parametri(Lista_documenti::PreventiviFornitori, testate, ricerca, xbase, sql);
    p.fornitori = fornitori;
    return apri(p, ordine);
}

int Apri_lista_movimenti(Tabella &testate, Tabella *clienti, Tabella *fornitori, Tabella *commesse, Tabella *causali,
                         int ordine)
{
    auto p = parametri(Lista_documenti::Movimenti, testate);
    p.clienti = clienti;
    p.fornitori = fornitori;
    p.commesse = commesse;
    p.causali = causali;
    return apri(p, ordine);
}

int Apri_lista_schede_produzione(Tabella &testate, Tabella *articoli, int ordine, bool ricerca, const QString &xbase,
                                 const QString &sql)
{
    auto p = parametri(Lista_documenti::SchedeProduzione, testate, ricerca, xbase, sql);
    p.articoli = articoli;
    return apri(p, ordine);
}

int Apri_lista_trasferte(Tabella &testate, Tabella *clienti, int ordine, bool ricerca, const QString &xbase,
                         const QString &sql)
{
    auto p = parametri(Lista_documenti::Trasferte, testate, ricerca, xbase, sql);
    p.clienti = clienti;
    return apri(p, ordine);
}

int Apri_lista_movimenti_imballi(Tabella &testate, Tabella *clienti, int ordine, bool ricerca, const QString &xbase,
                                 const QString &sql)
{
    auto p = parametri(Lista_documenti::MovimentiImballi, testate, ricerca, xbase, sql);
    p.clienti = clienti;
    return apri(p, ordine);
}

int Apri_lista_ricevute(Tabella &testate, Tabella *clienti, Tabella *causali, int ordine)
{
    auto p = parametri(Lista_documenti::Ricevute, testate);
    p.clienti = clienti;
    p.causali = causali;
    return apri(p, ordine);
}

int Apri_lista_ricevute_cliente(Tabella &testate, Tabella *clienti, Tabella *causali, int mmcc, int ssss)
{
    if (mmcc <= 0 || ssss <= 0)
        return Apri_lista_ricevute(testate, clienti, causali, 1);
    auto p =
        parametri(Lista_documenti::Ricevute, testate, true, QStringLiteral("MMCC=%1 .AND. SSSS=%2").arg(mmcc).arg(ssss),
                  QStringLiteral("(A.MMCC=%1) AND (A.SSSS=%2)").arg(mmcc).arg(ssss));
    p.clienti = clienti;
    p.causali = causali;
    p.ordine = 3;
    const QString chiave = Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4);
    const int ordine_prima = testate.IndexOrd();
    int scelto = 0;
    try {
        testate.ClearScope();
        testate.Refresh();
        const uint32_t prima = testate.Eof() ? 0 : testate.RecNo();
        testate.SetOrder(3);
        testate.SetScope(chiave, chiave);
        testate.GoBottom();
        scelto = mostra(p);
        const uint32_t dopo = testate.Eof() ? 0 : testate.RecNo();
        testate.ClearScope();
        testate.SetOrder(ordine_prima);
        if (scelto > 0)
            testate.Go(dopo);
        else if (prima > 0)
            testate.Go(prima);
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::Locked}))
            Mostra_errore_tabella(e);
        testate.ClearScope();
        return 0;
    }
    return scelto > 0 ? scelto : 0;
}

int Apri_lista_incassi(Tabella &testate, Tabella *clienti, Tabella *tipi_pagamento, Tabella *causali, int ordine)
{
    auto p = parametri(Lista_documenti::Incassi, testate);
    p.clienti = clienti;
    p.tipi_pagamento = tipi_pagamento;
    p.causali = causali;
    return apri(p, ordine);
}

int Apri_lista_tagliandi(Tabella &testate, Tabella *clienti, int ordine, bool ricerca, const QString &xbase,
                         const QString &sql)
{
    auto p = parametri(Lista_documenti::Tagliandi, testate, ricerca, xbase, sql);
    p.clienti = clienti;
    return apri(p, ordine);
}

int Apri_lista_campagne(Tabella &campagne, Tabella *clienti, int ordine, bool ricerca, const QString &xbase,
                        const QString &sql)
{
    auto p = parametri(Lista_documenti::Campagne, campagne, ricerca, xbase, sql);
    p.clienti = clienti;
    return apri(p, ordine);
}

int Apri_lista_assegni(Tabella &assegni, Tabella *clienti_fornitori, int ordine, const QString &tipo_parte)
{
    auto p = parametri(Lista_documenti::Assegni, assegni);
    p.clienti = clienti_fornitori;
    p.tipo_parte = tipo_parte;
    int scelto = 0;
    try {
        assegni.ClearScope();
        assegni.Refresh();
        const uint32_t prima = assegni.Eof() ? 0 : assegni.RecNo();
        assegni.SetOrder(ordine);
        assegni.SetScope(tipo_parte, tipo_parte);
        assegni.GoBottom();
        scelto = mostra(p);
        assegni.ClearScope();
        assegni.Refresh();
        if (prima > 0)
            assegni.Go(prima);
        else
            assegni.GoBottom();
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::Locked}))
            Mostra_errore_tabella(e);
        assegni.ClearScope();
        return 0;
    }
    return scelto > 0 ? scelto : 0;
}

uint32_t Preventivo_scelto(Tabella &testate, int scelto)
{
    testate.ClearScope();
    testate.SetOrder(1);
    try {
        testate.Query(QString());
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    if (scelto <= 0)
        return 0;
    testate.Go(uint32_t(scelto));
    if (testate.Eof() || testate.IsDeleted() || testate.GetLong("NUMERO") <= 0)
        return 0;
    return uint32_t(scelto);
}

bool Apri_documento_in_modifica(Lista_documenti tipo, uint32_t record)
{
    const auto &gancio = Ganci_lib().apri_documento;
    return record > 0 && gancio && gancio(tipo, record);
}

int Trova_campagna(int numero, Tabella *campagne)
{
    if (numero <= 0)
        return 0;
    Tabella_richiesta t(campagne, QStringLiteral("CAMPAGNE"));
    if (!t)
        return 0;
    try {
        t->Refresh();
        t->SetOrder(1);
        if (t->Seek(Numero_con_spazi(numero, 6)) && t->GetInteger("NUMERO") == numero)
            return int(t->RecNo());
    } catch (const TableError &e) {
        // A lookup: not found; anything else is shown.
        if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
            Mostra_errore_tabella(e);
    }
    return 0;
}

} // namespace vorn
