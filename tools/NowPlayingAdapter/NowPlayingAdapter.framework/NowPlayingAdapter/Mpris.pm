package NowPlayingAdapter::Mpris;

# The MPRIS players on the session bus, through Net::DBus. Signals are taken only from the
# current owner of a player's name (Net::DBus matches the sender against it).

use strict;
use warnings;

use Net::DBus::Reactor;
use Net::DBus;
use Time::HiRes ();

use constant PREFIX      => 'org.mpris.MediaPlayer2.';
use constant PATH        => '/org/mpris/MediaPlayer2';
use constant ROOT        => 'org.mpris.MediaPlayer2';
use constant PLAYER      => 'org.mpris.MediaPlayer2.Player';
use constant PROPERTIES  => 'org.freedesktop.DBus.Properties';
# A proxy that mirrors another player: reading it would show that player twice.
use constant PROXY       => 'org.mpris.MediaPlayer2.playerctld';
use constant CALL_MS     => 2000;

sub new {
    my ($class) = @_;
    my $bus = Net::DBus->session;
    $bus->timeout(CALL_MS);
    return bless { bus => $bus }, $class;
}

sub now_micros { return int(Time::HiRes::time() * 1e6) }

sub is_player {
    my ($name) = @_;
    return defined $name && index($name, PREFIX) == 0 && $name ne PROXY;
}

sub player_names {
    my ($self) = @_;
    return sort grep { is_player($_) } @{ $self->{bus}->get_bus_object->ListNames() };
}

# Kept per player: a new proxy would introspect the player again on every read.
sub _object {
    my ($self, $name, $interface) = @_;
    return $self->{objects}{$name}{$interface} //= $self->{bus}->get_service($name)->get_object(PATH, $interface);
}

# Forgets what was kept of a player that left the bus.
sub forget {
    my ($self, $name) = @_;
    delete $self->{objects}{$name};
    delete $self->{entries}{$name};
}

# { status, metadata, rate, position, read_at, entry } of a player, or undef when it does not answer.
sub read_player {
    my ($self, $name) = @_;
    my $properties = eval { $self->_object($name, PROPERTIES) } or return undef;
    my $player = eval { $properties->GetAll(PLAYER) };
    return undef unless ref $player eq 'HASH';
    unless (exists $self->{entries}{$name}) {
        my $root = eval { $properties->GetAll(ROOT) };
        $self->{entries}{$name} = ref $root eq 'HASH' ? $root->{DesktopEntry} : undef;
    }
    return {
        status   => $player->{PlaybackStatus},
        metadata => $player->{Metadata},
        rate     => $player->{Rate},
        position => $player->{Position},
        read_at  => now_micros(),
        entry    => $self->{entries}{$name},
    };
}

# Calls on_change($name) when the player's properties change and on_seek($name, $position) on Seeked.
sub watch_player {
    my ($self, $name, $on_change, $on_seek) = @_;
    eval {
        $self->_object($name, PROPERTIES)->connect_to_signal('PropertiesChanged', sub {
            my ($interface) = @_;
            $on_change->($name) if defined $interface && $interface eq PLAYER;
        });
        $self->_object($name, PLAYER)->connect_to_signal('Seeked', sub { $on_seek->($name, $_[0]) });
        1;
    };
}

# Calls on_owner($name, $has_owner) when a player name appears or goes.
sub watch_names {
    my ($self, $on_owner) = @_;
    $self->{bus}->get_bus_object->connect_to_signal('NameOwnerChanged', sub {
        my ($name, $old, $new) = @_;
        $on_owner->($name, defined $new && length $new) if is_player($name);
    });
}

# "Play" or "Pause"; true when the player accepted it.
sub command {
    my ($self, $name, $method) = @_;
    return eval { $self->_object($name, PLAYER)->$method(); 1 } ? 1 : 0;
}

sub reactor { return Net::DBus::Reactor->main }

1;
