// Stop names as data: invented, flavoured to each city, sixteen or more per list so every
// stop marker of the ride scene has a name.
#include "content/CityNameStopsAsset.h"

namespace content {
namespace {

// Fills one table of stop names and shares it with the whole program. Build assigns twenty lists,
// two for each of ten cities: first the plain fields, then the fields ending in Destiny, with the
// cities in the same order both times. CityStops runs Build once, on its first call, and
// afterwards returns a reference to that same constant table. Nothing is read from disk, so
// changing a name means editing the literals here and rebuilding.
game::CityNameStops Build() {
  game::CityNameStops s;
  // Field names must be written exactly as game::CityNameStops declares them, including LosAngels,
  // Buenos_Aries and Bejing. Correcting a spelling only here would not compile.
  s.LosAngels = {"Palm Row Terminal", "Sunset Ridge", "Canyon Gate", "Orange Grove Depot",
                 "Pier Nine", "Starline Plaza", "Mission Bell Square", "Dune View",
                 "Harbour Freeway Stop", "Citrus Market", "Hilltop Studios", "Coral Avenue",
                 "Oak Arroyo", "Boardwalk East", "Silver Creek Crossing", "Desert Wind Station"};
  // Lists are laid out as four rows of four, which makes the count of sixteen easy to check by
  // eye. Keep that shape when replacing a name, because a dropped entry still compiles and simply
  // leaves the list shorter.
  s.Boston = {"Harbour Gate", "Old Brick Square", "Lantern Wharf", "Elm Street Depot",
              "Commons North", "Cobble Lane", "Chowder Market", "Mill Pond",
              "Tea Dock", "Clocktower Corner", "Redbrick College", "Beacon Rise",
              "Saltmarsh Road", "Shipyard Row", "Granary Hill", "Liberty Bell Yard"};
  // Names are spelled in plain ASCII with accents left off, as in Estacion. An accented letter
  // would make the text depend on the source encoding and on the glyphs in the font that draws it.
  s.Buenos_Aries = {"Plaza del Tango", "Puerto Viejo", "Avenida Jacaranda", "Mercado Azul",
                    "Barrio Colores", "Estacion Pampa", "Rio Plata Quay", "Calle Farol",
                    "Parque Ombu", "Dique Cuatro", "Torre Reloj", "Esquina Bandoneon",
                    "Paseo Sauce", "Galeria Sol", "Plaza Cielo", "Puente Viento"};
  s.Moscow = {"Red Brick Embankment", "Birch Park", "Onion Dome Square", "Winter Bridge",
              "Samovar Lane", "North River Station", "Old Market Gate", "Pine Hill",
              "Theatre Ring", "Frost Market", "Cathedral Steps", "Tram Yard Seven",
              "Swallow Heights", "Iron Gate Circle", "Linden Boulevard", "Snowfield Depot"};
  s.Dubai = {"Marina Pearl", "Creek Dhow Wharf", "Golden Souk", "Falcon Tower",
             "Palm Crescent", "Dune Oasis", "Spice Arcade", "Sky Needle Plaza",
             "Coral Bay", "Sandstone Gate", "Lagoon Walk", "Windtower Quarter",
             "Camel Track Junction", "Silk Road Mall", "Desert Rose Park", "Lighthouse Point"};
  // A missing comma between two names is not an error in C++: adjacent literals join, so "Kelp
  // Bay" "Castle Green" would become one long name and the list would hold fifteen.
  s.CapeTown = {"Flat Mountain Terminal", "Harbour Lights", "Fynbos Gardens", "Lion Rock Lane",
                "Penguin Cove", "Vineyard Road", "Bo Colour Street", "Beacon Koppie",
                "Kelp Bay", "Castle Green", "Cableway Station", "Protea Square",
                "Waterfront Clocktower", "Twelve Peaks", "Seagull Promenade", "Cape Wind Depot"};
  s.Mumbai = {"Gateway Pier", "Monsoon Market", "Marine Crescent", "Spice Bazaar",
              "Chaat Beach", "Cotton Mill Gate", "Lotus Junction", "Fort Clock Tower",
              "Dhobi Yard", "Cinema Row", "Mango Lane", "Harbour Causeway",
              "Banyan Square", "Peacock Gardens", "Tiffin Corner", "Sea Link North"};
  s.Bejing = {"Jade Gate", "Lantern Hutong", "Dragon Well Park", "Bell Tower Square",
              "Lotus Lake", "Silk Street Stop", "Drum Tower Lane", "Willow Bridge",
              "Red Lantern Market", "Imperial Garden", "Kite Field", "Plum Blossom Road",
              "Tea House Corner", "Crane Pavilion", "Scholar Avenue", "Temple Hill Depot"};
  s.Sydney = {"Harbour Arch", "Opal Quay", "Eucalyptus Park", "Surfside Terrace",
              "Koala Crossing", "Sails Point", "Ferry Wharf Nine", "Golden Beach Road",
              "Wattle Square", "Rocks Lane", "Coral Reef Avenue", "Kangaroo Flat",
              "Lighthouse Hill", "Bluegum Station", "Southern Cross Plaza", "Surf Breeze"};
  // An apostrophe, as in Tour de l'Horloge, needs no escape inside double quotes; a double quote
  // in a name would.
  s.Paris = {"Place des Lilas", "Quai des Artistes", "Pont de la Lune", "Rue du Croissant",
             "Jardin des Roses", "Gare des Voyageurs", "Colline Montmarche", "Marche aux Fleurs",
             "Boulevard Soleil", "Tour de l'Horloge", "Square Chocolat", "Canal Saint-Lumiere",
             "Rue des Peintres", "Porte Verte", "Cafe de la Place", "Allee des Platanes"};

  // The second group begins here. No name in it repeats one from the same city's first list, so
  // the two lists together offer 32 different names per city. Keep them distinct when editing, or
  // one city could show the same name for two different stops.
  s.LosAngelsDestiny = {"Ocean Boulevard", "Hollyridge Terrace", "Freeway Junction Nine", "Sandpiper Beach",
                        "Olive Hill Station", "Golden Reel Theatre", "Marina Docks", "Cactus Court",
                        "Skyline Observatory", "Fig Tree Market", "Neon Row", "Bayfront Park",
                        "Eagle Canyon", "Lemon Heights", "Surfrider Point", "Vista Grande"};
  s.BostonDestiny = {"Lighthouse Quay", "Chestnut Commons", "Pilgrim Green", "Brownstone Row",
                     "Cranberry Market", "Old Harbour Fort", "Maple Hall", "Codfish Pier",
                     "Ivy Gate", "Kettle Square", "Schooner Landing", "Bluestone Bridge",
                     "Meeting House Hill", "Foundry Corner", "Lantern Hill", "Bay Colony Depot"};
  s.Buenos_AriesDestiny = {"Estacion Norte", "Plaza Gaucho", "Calle Milonga", "Costanera Sur",
                           "Mercado Dulce", "Parque Palmera", "Teatro Estrella", "Barrio Puerto",
                           "Avenida Ceibo", "Plaza Mate", "Ribera Alta", "Casa Naranja",
                           "Callejon Azul", "Torre Marina", "Jardin Lapacho", "Muelle Nueve"};
  s.MoscowDestiny = {"Golden Ring Terminal", "Ballet Square", "Frozen Pond", "Poplar Avenue",
                     "Tsar Bell Court", "River Port South", "Matryoshka Market", "Blue Metro Gate",
                     "Pinewood Station", "Cosmos Plaza", "Fortress Hill Walk", "Borscht Corner",
                     "Volga Steps", "Bridge of Lanterns", "Ice Rink Park", "Steppe Road Depot"};
  s.DubaiDestiny = {"Crown Skyscraper", "Gold Mile", "Saffron Souk", "Sand Ski Dome",
                    "Creek Lantern Quay", "Oasis Gardens", "Pearl Diver Wharf", "Mirage Plaza",
                    "Dhow Harbour", "Sunrise Marina", "Frankincense Lane", "Gazelle Park",
                    "Dune Gate Terminal", "Minaret Square", "Azure Beach", "Sky Garden"};
  // Similar names within a city are fine as long as the full text differs: Harbour Lights is in
  // the first list and Harbour Seal Wharf in this one.
  s.CapeTownDestiny = {"Mountain Cable Gate", "Rainbow Market", "Cape Point Road", "Ostrich Farm Lane",
                       "Harbour Seal Wharf", "Anchor Cove", "Lighthouse Green", "Silvertree Park",
                       "Botanic Gate", "Granite Steps", "Ocean Drive South", "Diamond Walk",
                       "Windy Nek", "Surfers Strand", "Old Fort Square", "Shipwreck Bay"};
  s.MumbaiDestiny = {"Pearl Necklace Drive", "Cricket Maidan", "Filmi Lane", "Cotton Green",
                     "Lighthouse Pier", "Saffron Chowk", "Dabbawala Junction", "Jasmine Market",
                     "Victoria Arcade", "Elephant Ferry Wharf", "Rickshaw Circle", "Paan Gali",
                     "Tamarind Park", "Coconut Grove", "Monsoon Bay", "Kite Festival Ground"};
  s.BejingDestiny = {"Forbidden Garden Gate", "Summer Lake Pier", "Panda Park", "Great Wall Road",
                     "Ming Lantern Street", "Hutong Courtyard", "Peking Duck Lane", "Pagoda Hill",
                     "Silk Worm Market", "Jade River Bridge", "Calligraphy Square", "Phoenix Tower",
                     "Lotus Pond Station", "Bamboo Grove", "Porcelain Road", "Moon Gate Depot"};
  s.SydneyDestiny = {"Opera Steps", "Sandcliff Walk", "Gumtree Gully", "Ferry Terminal East",
                     "Wombat Way", "Harbour Island", "Dolphin Quay", "Bluewater Bay",
                     "Bottlebrush Lane", "Norfolk Pines", "Jacaranda Square", "Paddle Steamer Wharf",
                     "Cockatoo Point", "Sandstone Row", "Reef Lookout", "Botany Gardens"};
  // Last of the twenty lists. A further city would need its fields in the struct and an assignment
  // in both groups; a field left out here just keeps its default value, with no compile error to
  // point at it.
  s.ParisDestiny = {"Arc du Matin", "Rue de la Baguette", "Parc des Moulins", "Musee des Etoiles",
                    "Place du Carrousel Bleu", "Quai aux Livres", "Gare Ancienne", "Ile des Canards",
                    "Passage des Lumieres", "Rue Vermeil", "Cimetiere des Poetes", "Avenue des Tilleuls",
                    "Marche Saint-Fromage", "Opera Garnette", "Bois de Lavande", "Pont des Amoureux"};
  // Returned by value, so the caller owns the table and no reference to this local survives.
  return s;
}

}  // namespace

// Access point for the names. Callers get a view of the one shared table, not a table of their
// own, and const keeps one caller from changing what the others read.
const game::CityNameStops& CityStops() {
  // A static local is initialised when control first passes here, so the table is ready even if
  // another file's static initialiser asks for it. C++ also makes threads that arrive together
  // wait for a single Build. If Build throws, for example when memory runs out, the next call
  // tries again.
  static const game::CityNameStops stops = Build();
  // The reference stays valid until static objects are destroyed at program exit, so callers may
  // keep it during the run.
  return stops;
}

}  // namespace content
