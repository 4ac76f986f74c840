#pragma once
// The archives the customer documents on Documento_cliente open (orders,
// quotes, receipts, job sheets, coupons), with the pricing engine over
// them; each document's Impl derives from it and adds its own.

#include "lib/documenti/archivi_documento_cliente.h"

#include <vector>

namespace vorn {

class Archivi_cliente : public Archivi_documento_cliente
{
public:
    using Archivi_documento_cliente::Archivi_documento_cliente;

    Tabella artagg{QStringLiteral("ARTAGG")}, artnote{QStringLiteral("ARTNOTE")}, arttra{QStringLiteral("ARTTRA")},
        clstofat{QStringLiteral("CLSTOFAT")}, fatest{QStringLiteral("FATEST")}, preventi{QStringLiteral("PREVENTI")};
    Prezzi_ordine prezzi{Prezzi_cliente(tab_mag)};
    int numero_annunciato = 0;

    // The shared archives followed by the document's own.
    std::vector<Tabella *> tabelle() override;
    virtual std::vector<Tabella *> tabelle_proprie() = 0;
};

// The save and deletion release their locks at the end; a loaded document
// still on screen takes its header's lock back (record 0: nothing to hold).
struct Tenuta_testata_cliente
{
    Tabella &testate;
    uint32_t record;
    ~Tenuta_testata_cliente()
    {
        if (record > 0 && testate.IsOpen() && !testate.Locked(record))
            testate.Rlock(record);
    }
};

} // namespace vorn
