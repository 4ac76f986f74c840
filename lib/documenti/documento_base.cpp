#include "lib/documenti/documento_base.h"

#include "lib/documenti/archivi_documento.h"
#include "lib/documenti/blocchi_documento.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"

namespace vorn {

bool Documento_base::Aperto() const
{
    return m_archivi->aperto;
}

Tabella &Documento_base::Buffer()
{
    return m_archivi->buffer;
}

Tabella &Documento_base::Tabella_di(const QString &nome)
{
    Tabella *t = m_archivi->Cerca_tabella(nome);
    Q_ASSERT_X(t, "Tabella_di", "tabella sconosciuta");
    return t ? *t : m_archivi->buffer;
}

bool Esegui_registrazione(const Passi_registrazione &passi)
{
    if (passi.controlli && !passi.controlli())
        return false;
    {
        Blocchi_documento blocchi;
        if (passi.blocchi) {
            passi.blocchi(blocchi);
            if (!blocchi.Prendi())
                return false;
        }
        if (passi.numero && !passi.numero())
            return false;
        Registrazione reg;
        if (!reg.Inizia(passi.nome_documento ? passi.nome_documento() : passi.documento))
            return false;
        bool scritto = true;
        try {
            scritto = !passi.scrivi || passi.scrivi(reg);
        } catch (const TableError &e) {
            Mostra_errore_tabella(e);
            scritto = false;
        }
        if (!scritto || !reg.Termina()) {
            if (reg.Attiva())
                reg.Annulla();
            return false;
        }
    }
    if (passi.uscite)
        passi.uscite();
    return true;
}

bool Archivi_documento::Apri_archivi_documento()
{
    return Apri_archivi(false, tabelle(), {}, catalogo, true);
}

void Archivi_documento::Chiudi_tabelle()
{
    for (Tabella *t : tabelle()) {
        if (t->IsOpen()) {
            t->Unlock(0);
            t->Close();
        }
    }
    std::vector<Tabella *> lavoro = altre_tabelle_lavoro();
    lavoro.push_back(&buffer);
    lavoro.push_back(&catalogo);
    for (Tabella *t : lavoro)
        if (t->IsOpen())
            t->Close();
    aperto = false;
}

void Archivi_documento::Sblocca_archivi()
{
    for (Tabella *t : tabelle())
        t->Unlock(0);
}

void Archivi_documento::Ricomincia(std::initializer_list<Tabella *> altre)
{
    Sblocca_archivi();
    Svuota({&buffer});
    Svuota(altre);
}

void Archivi_documento::Svuota(std::initializer_list<Tabella *> tabelle)
{
    for (Tabella *t : tabelle) {
        t->SetOrder(0);
        t->Zap();
    }
}

bool Archivi_documento::Accoda_riga(const QString &tipo, const QString &articolo, const std::function<bool()> &dati,
                                    const QString &desc, const QString &um, const QString &iva)
{
    Tabella &b = buffer;
    b.AppendBlank();
    b.ReplaceString("TIPO", tipo);
    b.ReplaceString("ARTICOLO", articolo);
    b.Commit();
    if (!dati()) {
        b.Delete();
        b.Commit();
        return false;
    }
    if (!desc.isEmpty())
        b.ReplaceString("DESC", desc);
    if (!um.isEmpty())
        b.ReplaceString("UM", um);
    if (!iva.isEmpty())
        b.ReplaceString("IVA", iva);
    return true;
}

Tabella *Archivi_documento::Cerca_tabella(const QString &nome)
{
    if (Tabella *t = Tabella_per_nome(tabelle(), nome))
        return t;
    std::vector<Tabella *> lavoro = altre_tabelle_lavoro();
    lavoro.insert(lavoro.begin(), &buffer);
    return Tabella_per_nome(lavoro, nome);
}

uint32_t Archivi_documento::Record_codice(Tabella &t, const QString &codice)
{
    t.SetOrder(1);
    if (codice.trimmed().isEmpty() || !t.Seek(codice.trimmed().toUpper()))
        return 0;
    return t.RecNo();
}

bool Archivi_documento::Impostazione_si(Tabella &tab_mag, const char *campo)
{
    tab_mag.GoTop();
    return !tab_mag.Eof() && Campo_maiuscolo(tab_mag, campo) == u"S";
}

} // namespace vorn
